#include "custom_wordbooks_feature.h"

#include "framework/registry.h"
#include "modules/custom_wordbooks/custom_wordbook_controller.h"
#include "modules/custom_wordbooks/custom_wordbook_manage_words_controller.h"

Feature customWordbooksFeature()
{
    Feature feature(QStringLiteral("Queyan.CustomWordbooks"));
    const BindingPtr manageWordsBinding = makeBinding({
        bind::lazy<CustomWordbookManageWordsController>([](const RouteInstance &route) {
            // "book": a row of the books' list; anything else manages no book.
            const QVariant book = route.argument(QStringLiteral("book"));
            return new CustomWordbookManageWordsController(
                book.metaType() == QMetaType::fromType<CustomWordbookRow>() ? book.value<CustomWordbookRow>().record
                                                                         : nullptr);
        }),
    });
    feature.routes = {
        // The pages pushed over it (the form, the word search) share its controller.
        feature.route(QStringLiteral("/my-vocabulary"), QStringLiteral("我的词书"), QStringLiteral("MyVocabularyPage"),
            {makeBinding({bind::put<CustomWordbookController>()})}),
        feature.route(QStringLiteral("/customWordbookManageWords"), QStringLiteral("管理单词"), QStringLiteral("CustomWordbookManageWordsPage"),
            {manageWordsBinding}),
    };
    return feature;
}
