/*
 * Describes the stress module as a Feature with a single route, whose binding builds the
 * controller lazily.
 */
#include "stress_feature.h"

#include "modules/stress/stress_controller.h"

Feature stressFeature()
{
    Feature feature(QStringLiteral("Queyan.Stress"));
    feature.routes = {
        feature.route(
            QStringLiteral("/stress"), QStringLiteral("重音查询"), QStringLiteral("StressPage"), {makeBinding({bind::lazy<StressController>()})}),
    };
    return feature;
}
