/*
 * Describes the declension query as a feature with a single route, whose binding registers the
 * controller, and no services.
 */
#include "declension_feature.h"

#include "modules/declension/declension_query_controller.h"

Feature declensionFeature()
{
    Feature feature(QStringLiteral("Queyan.Declension"));
    feature.routes = {
        feature.route(QStringLiteral("/declension"), QStringLiteral("变格查询"), QStringLiteral("DeclensionQueryPage"),
            {makeBinding({bind::lazy<DeclensionQueryController>()})}),
    };
    return feature;
}
