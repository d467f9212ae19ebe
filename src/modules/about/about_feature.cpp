/*
 * Describes the About page to the app: the route /about shows AboutPage with a lazily bound
 * AboutController.
 */
#include "about_feature.h"

#include "modules/about/about_controller.h"

Feature aboutFeature()
{
    Feature feature(QStringLiteral("Queyan.About"));
    feature.routes = {
        feature.route(
            QStringLiteral("/about"), QStringLiteral("关于我们"), QStringLiteral("AboutPage"), {makeBinding({bind::lazy<AboutController>()})}),
    };
    return feature;
}
