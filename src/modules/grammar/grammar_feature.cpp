#include "grammar_feature.h"

#include "modules/grammar/grammar_controller.h"
#include "modules/grammar/grammar_test_controller.h"

namespace {
// The page is built with the route's "id" ("" when absent) under `property`.
Feature::PageValues idAs(const QString &property)
{
    return [property](const RouteInstance &opened) {
        return QVariantMap {{property, opened.parameter(QStringLiteral("id"))}};
    };
}
} // namespace

Feature grammarFeature()
{
    Feature feature(QStringLiteral("Queyan.Grammar"));
    const BindingPtr grammarBinding = makeBinding({bind::lazy<GrammarController>()});
    // Every route shares the test, so one left halfway waits for the next
    // visit while the grammar pages stay open; its score goes to the topics.
    const BindingPtr testBinding = makeBinding({bind::lazy<GrammarTestController>()});
    feature.routes = {
        feature.route(QStringLiteral("/grammar"), QStringLiteral("语法学习"), QStringLiteral("GrammarPage"),
            {grammarBinding, testBinding}),
        feature.route(QStringLiteral("/grammarDetail/:id"), QStringLiteral("语法详情"), QStringLiteral("GrammarDetailPage"),
            {grammarBinding, testBinding},
            idAs(QStringLiteral("topicId"))),
        feature.route(QStringLiteral("/grammarTest/:id"), QStringLiteral("语法测试"), QStringLiteral("GrammarTestPage"),
            {grammarBinding, testBinding},
            idAs(QStringLiteral("topicId"))),
    };
    return feature;
}
