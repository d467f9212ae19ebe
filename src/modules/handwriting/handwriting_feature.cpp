#include "handwriting_feature.h"

#include "modules/handwriting/handwriting_controller.h"
#include "modules/handwriting/handwriting_practice_controller.h"

Feature handwritingFeature()
{
    Feature feature(QStringLiteral("Queyan.Handwriting"));
    feature.routes = {
        feature.route(QStringLiteral("/handwriting"), QStringLiteral("HandwritingPage"),
            {makeBinding({bind::lazy<HandwritingController>()})}),
        feature.route(QStringLiteral("/handwriting/practice"), QStringLiteral("HandwritingPracticePage"),
            {makeBinding({bind::lazy<HandwritingPracticeController>()})}),
    };
    return feature;
}
