#include "vocabulary_feature.h"

#include "base/services/learning_record_save_service.h"
#include "framework/registry.h"
#include "global/services/learning_goal_service.h"
#include "logging/log_utils.h"
#include "modules/vocabulary/custom_wordbook_manage_words_controller.h"
#include "modules/vocabulary/flashcard_audio_service.h"
#include "modules/vocabulary/flashcard_brainwash_service.h"
#include "modules/vocabulary/flashcard_controller.h"
#include "modules/vocabulary/flashcard_learning_stats_service.h"
#include "modules/vocabulary/progressive_learning_controller.h"
#include "modules/vocabulary/traditional_learning_controller.h"
#include "modules/vocabulary/vocabulary_controller.h"
#include "modules/vocabulary/vocabulary_store_controller.h"
#include "modules/vocabulary/wordbook_words_controller.h"

Feature vocabularyFeature()
{
    Feature feature(QStringLiteral("Queyan.Vocabulary"));
    // "/traditionalLearning": arguments "bookId" (may be absent) and "isReviewMode";
    // the daily goal is read when the controller is made.
    const BindingPtr traditionalBinding = makeBinding({
        bind::lazy<TraditionalLearningController>([](const RouteInstance &route) {
            const QVariant book = route.argument(QStringLiteral("bookId"));
            const std::optional<QString> bookId
                = book.isValid() && !book.isNull() ? std::optional(book.toString()) : std::nullopt;
            return new TraditionalLearningController(
                bookId, route.argumentFlag(QStringLiteral("isReviewMode")), LearningGoalService::getDailyGoal());
        }),
    });
    // "/flashcardLearning": "bookId" ("" when absent), "isReviewMode", "isSentenceMode".
    const BindingPtr flashcardBinding = makeBinding({
        bind::lazy<FlashcardBrainwashService>(),
        bind::lazy<FlashcardAudioService>(),
        bind::lazy<FlashcardLearningStatsService>(),
        bind::lazy<FlashcardController>([](const RouteInstance &route) {
            return new FlashcardController(route.argumentFlag(QStringLiteral("isReviewMode")),
                route.argumentFlag(QStringLiteral("isSentenceMode")), route.argumentText(QStringLiteral("bookId")));
        }),
    });
    // The book id is the route's parameter; "isReviewMode" an argument.
    const BindingPtr progressiveBinding = makeBinding({
        bind::lazy<ProgressiveLearningController>([](const RouteInstance &route) {
            return new ProgressiveLearningController(route.argumentFlag(QStringLiteral("isReviewMode")),
                route.parameter(QStringLiteral("vocabularyBookId")));
        }),
    });
    const BindingPtr manageWordsBinding = makeBinding({
        bind::lazy<CustomWordbookManageWordsController>([](const RouteInstance &route) {
            return new CustomWordbookManageWordsController(route.argument(QStringLiteral("book")));
        }),
    });
    // "/wordbook-words": argument "wordbookId"; without it nothing is loaded.
    const BindingPtr wordsBinding = makeBinding({
        bind::lazy<WordbookWordsController>([](const RouteInstance &route) {
            const QVariant book = route.argument(QStringLiteral("wordbookId"));
            return new WordbookWordsController(
                book.isValid() && !book.isNull() ? std::optional(book.toString()) : std::nullopt);
        }),
    });
    feature.routes = {
        feature.route(QStringLiteral("/vocabulary/store"), QStringLiteral("VocabularyStorePage"),
            {makeBinding({bind::lazy<VocabularyStoreController>()})}),
        feature.route(
            QStringLiteral("/traditionalLearning"), QStringLiteral("TraditionalLearningPage"), {traditionalBinding}),
        feature.route(
            QStringLiteral("/flashcardLearning"), QStringLiteral("FlashcardLearningPage"), {flashcardBinding}),
        feature.route(QStringLiteral("/progressive-learning/:vocabularyBookId"),
            QStringLiteral("ProgressiveLearningPage"), {progressiveBinding}),
        feature.route(QStringLiteral("/wordbook-words"), QStringLiteral("WordbookWordsPage"), {wordsBinding}),
        feature.route(QStringLiteral("/customWordbookManageWords"), QStringLiteral("CustomWordbookManageWordsPage"),
            {manageWordsBinding}),
    };
    feature.services = {AppService::putOrFind<LearningRecordSaveService>(StartupSlot::LearningRecordSaves)};
    feature.homeTab = HomeTab {
        2, feature.page(QStringLiteral("VocabularyPage")), {makeBinding({bind::permanent<VocabularyController>()})}};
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
    return feature;
}
