#include "progressive_learning_feature.h"

#include "modules/progressive_learning/progressive_learning_controller.h"

Feature progressiveLearningFeature()
{
    Feature feature(QStringLiteral("Queyan.ProgressiveLearning"));
    // The book id is the route's parameter; "isReviewMode" an argument. Every
    // opening gets a controller of its own.
    const BindingPtr binding = makeBinding({
        bind::fresh<ProgressiveLearningController>([](const RouteInstance &route) {
            return new ProgressiveLearningController(route.argumentFlag(QStringLiteral("isReviewMode")),
                route.parameter(QStringLiteral("vocabularyBookId")));
        }),
    });
    feature.routes = {
        feature.route(QStringLiteral("/progressive-learning/:vocabularyBookId"), QStringLiteral("渐进学习"),
            QStringLiteral("ProgressiveLearningPage"), {binding}),
    };
    return feature;
}
