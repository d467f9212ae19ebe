/*
 * Declares the vocabulary feature: its two routes, its home tab, and its reactions to sign-in,
 * sign-out and cache clearing. The route controllers are bound lazily, while the tab's controller
 * is permanent. The three reactions look that controller up in the registry when they run, so they
 * work on the instance the tab shows and do nothing when there is none.
 */
#include "vocabulary_feature.h"

#include "framework/registry.h"
#include "logging/log_utils.h"
#include "modules/vocabulary/vocabulary_controller.h"
#include "modules/vocabulary/vocabulary_store_controller.h"
#include "modules/vocabulary/wordbook_words_controller.h"

Feature vocabularyFeature()
{
    Feature feature(QStringLiteral("Queyan.Vocabulary"));
    // "/wordbook-words": argument "wordbookId"; without it nothing is loaded.
    const BindingPtr wordsBinding = makeBinding({
        bind::lazy<WordbookWordsController>([](const RouteInstance &route) {
            const QVariant book = route.argument(QStringLiteral("wordbookId"));
            // A missing or null argument becomes nullopt. An empty text still counts as an id and
            // is passed on.
            return new WordbookWordsController(
                book.isValid() && !book.isNull() ? std::optional(book.toString()) : std::nullopt);
        }),
    });
    feature.routes = {
        feature.route(QStringLiteral("/vocabulary/store"), QStringLiteral("词书商店"), QStringLiteral("VocabularyStorePage"),
            {makeBinding({bind::lazy<VocabularyStoreController>()})}),
        feature.route(QStringLiteral("/wordbook-words"), QStringLiteral("词书单词"), QStringLiteral("WordbookWordsPage"), {wordsBinding}),
    };
    feature.homeTab = HomeTab {
        2, feature.page(QStringLiteral("VocabularyPage")), {makeBinding({bind::permanent<VocabularyController>()})}};
    // The lambda captures nothing, so its coroutine depends on no closure after the wait. The log
    // line comes once the refresh has ended, whether or not it brought new books.
    feature.onSignIn = []() -> QCoro::Task<> {
        if (VocabularyController *books = Registry::instance().find<VocabularyController>()) {
            co_await books->refreshData();
            LogUtils::printLog(QStringLiteral("AuthService"), QStringLiteral("词书状态已刷新"));
        }
    };
    feature.onSignOut = [] {
        if (VocabularyController *books = Registry::instance().find<VocabularyController>()) {
            books->resetForUserSwitch();
            LogUtils::printLog(QStringLiteral("AuthService"), QStringLiteral("词书状态已清理"));
        }
    };
    // Answers nullopt when no controller exists, so "nothing to clear" stays distinct from a
    // successful clearing. Only the cached records go; the cards on screen remain until the next
    // load.
    feature.caches = {{QStringLiteral("wordBooks"), []() -> std::optional<Status> {
        VocabularyController *books = Registry::instance().find<VocabularyController>();
        if (!books)
            return std::nullopt;
        books->_clearAllCache();
        return Status::success();
    }}};
    return feature;
}
