/*
 * Builds the developer feature: its one route, "/dev", opens DevPage with a lazily bound,
 * recreatable DevController.
 */
#include "dev_feature.h"

#include "modules/dev/dev_controller.h"

Feature devFeature()
{
    Feature feature(QStringLiteral("Queyan.Dev"));
    feature.routes = {
        feature.route(QStringLiteral("/dev"), QStringLiteral("开发者工具"), QStringLiteral("DevPage"),
            {makeBinding({bind::lazy<DevController>(Registry::Options {.recreatable = true})})}),
    };
    return feature;
}
