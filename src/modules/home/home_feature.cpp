/*
 * Describes the home shell as one feature: a root route at /home whose binding puts a
 * HomeController.
 */
#include "home_feature.h"

#include "modules/home/home_controller.h"

Feature homeFeature()
{
    Feature feature(QStringLiteral("Queyan.Home"));
    feature.routes = {
        feature.rootRoute(
            QStringLiteral("/home"), QStringLiteral("首页"), QStringLiteral("HomePage"), {makeBinding({bind::put<HomeController>()})}),
    };
    return feature;
}
