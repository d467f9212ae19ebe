/*
 * Builds the feature that ties /alphabet to AlphabetPage, with a binding made in place that
 * registers the controller lazily.
 */
#include "alphabet_feature.h"

#include "domain/alphabet/alphabet_controller.h"

Feature alphabetFeature()
{
    Feature feature(QStringLiteral("Queyan.Alphabet"));
    feature.routes = {
        feature.route(QStringLiteral("/alphabet"), QStringLiteral("俄语字母"), QStringLiteral("AlphabetPage"),
            {makeBinding({bind::lazy<AlphabetController>()})}),
    };
    return feature;
}
