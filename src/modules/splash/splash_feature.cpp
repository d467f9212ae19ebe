/*
 * Describes the splash as a feature with a single root route, whose page gets its controller from
 * a lazy binding.
 */
#include "splash_feature.h"

#include "modules/splash/splash_controller.h"

Feature splashFeature()
{
    Feature feature(QStringLiteral("Queyan.Splash"));
    feature.routes = {
        feature.rootRoute(
            QStringLiteral("/splash"), QStringLiteral("雀言坊"), QStringLiteral("SplashPage"), {makeBinding({bind::lazy<SplashController>()})}),
    };
    return feature;
}
