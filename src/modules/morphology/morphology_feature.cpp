/*
 * Describes the morphology page to the framework as a feature with a single route, to which the
 * analysis controller is bound through `bind::lazy`.
 */
#include "morphology_feature.h"

#include "modules/morphology/morphology_analysis_controller.h"

Feature morphologyFeature()
{
    Feature feature(QStringLiteral("Queyan.Morphology"));
    feature.routes = {
        feature.route(QStringLiteral("/morphology-analysis"), QStringLiteral("形态学分析"), QStringLiteral("MorphologyAnalysisPage"),
            {makeBinding({bind::lazy<MorphologyAnalysisController>()})}),
    };
    return feature;
}
