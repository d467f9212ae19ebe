#include "dialect_map_feature.h"

#include "modules/dialect_map/dialect_map_controller.h"
#include "webview/web_engine_setup.h"

Feature dialectMapFeature()
{
    Feature feature(QStringLiteral("Queyan.DialectMap"));
    // The web view reads the engine's shared context as it is built: made
    // when the route opens, before its page.
    const Binding::Registration webEngine = [](const RouteInstance &) { WebEngineSetup::beforeFirstWebView(); };
    feature.routes = {
        feature.route(QStringLiteral("/dialect-map"), QStringLiteral("俄语方言地图"), QStringLiteral("DialectMapPage"),
            {makeBinding({webEngine, bind::lazy<DialectMapController>()})}),
    };
    return feature;
}
