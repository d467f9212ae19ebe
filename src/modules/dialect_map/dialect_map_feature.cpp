#include "dialect_map_feature.h"

#include "modules/dialect_map/dialect_map_controller.h"

Feature dialectMapFeature()
{
    Feature feature(QStringLiteral("Queyan.DialectMap"));
    feature.routes = {
        feature.route(QStringLiteral("/dialect-map"), QStringLiteral("俄语方言地图"), QStringLiteral("DialectMapPage"),
            {makeBinding({bind::lazy<DialectMapController>()})}),
    };
    return feature;
}
