/*
 * Describes the course as a feature: its routes, the page each opens, and the binding that
 * supplies the service and controller. The routes share one binding object, and the rule route
 * also passes its id on to the page.
 */
#include "pronunciation_feature.h"

#include "modules/pronunciation/pronunciation_controller.h"
#include "modules/pronunciation/pronunciation_service.h"

namespace {
// The page is built with the route's "id" ("" when absent) under `property`.
Feature::PageValues idAs(const QString &property)
{
    // The property name is captured by value because the function runs later, when a route opens.
    // Opening "/pronunciation/rule/r1" gives the page ruleId = "r1".
    return [property](const RouteInstance &opened) {
        return QVariantMap {{property, opened.parameter(QStringLiteral("id"))}};
    };
}
} // namespace

Feature pronunciationFeature()
{
    Feature feature(QStringLiteral("Queyan.Pronunciation"));
    // The service is listed before the controller, which looks it up while initialising.
    const BindingPtr pronunciationBinding
        = makeBinding({bind::put<PronunciationService>(), bind::put<PronunciationController>()});
    feature.routes = {
        feature.route(QStringLiteral("/pronunciation"), QStringLiteral("俄语拼读"), QStringLiteral("PronunciationPage"), {pronunciationBinding}),
        feature.route(QStringLiteral("/pronunciation/combination"), QStringLiteral("组合表"), QStringLiteral("PronunciationCombinationPage"),
            {pronunciationBinding}),
        feature.route(
            QStringLiteral("/pronunciation/rules"), QStringLiteral("发音规则"), QStringLiteral("PronunciationRulesPage"), {pronunciationBinding}),
        feature.route(QStringLiteral("/pronunciation/practice"), QStringLiteral("拼读练习"), QStringLiteral("PronunciationPracticePage"),
            {pronunciationBinding}),
        feature.route(QStringLiteral("/pronunciation/rule/:id"), QStringLiteral("规则详情"), QStringLiteral("PronunciationRuleDetailPage"),
            {pronunciationBinding}, idAs(QStringLiteral("ruleId"))),
    };
    return feature;
}
