/*
 * Describes the feature as two routes, the converter and the practice board. Each route joins a
 * path, a title and a page name with a binding that registers that page's controller lazily.
 */
#include "handwriting_feature.h"

#include "modules/handwriting/handwriting_controller.h"
#include "modules/handwriting/handwriting_practice_controller.h"

Feature handwritingFeature()
{
    Feature feature(QStringLiteral("Queyan.Handwriting"));
    feature.routes = {
        feature.route(QStringLiteral("/handwriting"), QStringLiteral("手写体转换"), QStringLiteral("HandwritingPage"),
            {makeBinding({bind::lazy<HandwritingController>()})}),
        feature.route(QStringLiteral("/handwriting/practice"), QStringLiteral("手写练习"), QStringLiteral("HandwritingPracticePage"),
            {makeBinding({bind::lazy<HandwritingPracticeController>()})}),
    };
    return feature;
}
