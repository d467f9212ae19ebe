#include "walkman_feature.h"

#include "modules/walkman/walkman_controller.h"

Feature walkmanFeature()
{
    Feature feature(QStringLiteral("Queyan.Walkman"));
    feature.routes = {
        feature.route(QStringLiteral("/walkman"), QStringLiteral("随身听"), QStringLiteral("WalkmanPage"),
            {makeBinding({bind::lazy<WalkmanController>()})}),
    };
    return feature;
}
