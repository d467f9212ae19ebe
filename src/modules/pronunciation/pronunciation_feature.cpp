#include "pronunciation_feature.h"

#include "modules/pronunciation/pronunciation_controller.h"
#include "modules/pronunciation/pronunciation_service.h"

namespace {
// The page is built with the route's "id" ("" when absent) under `property`.
Feature::PageValues idAs(const QString &property)
{
    return [property](const RouteInstance &opened) {
        return QVariantMap {{property, opened.parameter(QStringLiteral("id"))}};
    };
}
} // namespace

Feature pronunciationFeature()
{
    Feature feature(QStringLiteral("Queyan.Pronunciation"));
    const BindingPtr pronunciationBinding
        = makeBinding({bind::put<PronunciationService>(), bind::put<PronunciationController>()});
    feature.routes = {
        feature.route(QStringLiteral("/pronunciation"), QStringLiteral("PronunciationPage"), {pronunciationBinding}),
        feature.route(QStringLiteral("/pronunciation/combination"), QStringLiteral("PronunciationCombinationPage"),
            {pronunciationBinding}),
        feature.route(
            QStringLiteral("/pronunciation/rules"), QStringLiteral("PronunciationRulesPage"), {pronunciationBinding}),
        feature.route(QStringLiteral("/pronunciation/practice"), QStringLiteral("PronunciationPracticePage"),
            {pronunciationBinding}),
        feature.route(QStringLiteral("/pronunciation/rule/:id"), QStringLiteral("PronunciationRuleDetailPage"),
            {pronunciationBinding}, idAs(QStringLiteral("ruleId"))),
    };
    return feature;
}
