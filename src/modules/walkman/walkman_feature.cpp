/*
 * Builds the feature entry for the walkman page: one route whose binding lazily provides the two
 * controllers behind it.
 */
#include "walkman_feature.h"

#include "domain/alphabet/alphabet_controller.h"
#include "modules/walkman/walkman_controller.h"

Feature walkmanFeature()
{
    Feature feature(QStringLiteral("Queyan.Walkman"));
    feature.routes = {
        feature.route(QStringLiteral("/walkman"), QStringLiteral("随身听"), QStringLiteral("WalkmanPage"),
            {makeBinding({
                // The letters the spelling plays, unless an alphabet page already holds them.
                bind::lazy<AlphabetController>(),
                bind::lazy<WalkmanController>([](const RouteInstance &route) {
                    // The arguments are known only once a route instance exists, so this
                    // controller needs a factory that hands them over through its parts.
                    WalkmanParts parts;
                    parts.routeArguments = route.arguments();
                    return new WalkmanController(std::move(parts));
                }),
            })}),
    };
    return feature;
}
