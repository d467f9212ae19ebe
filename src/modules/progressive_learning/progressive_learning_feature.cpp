#include "progressive_learning_feature.h"

#include "domain/learning/learning_launch.h"
#include "modules/progressive_learning/progressive_learning_controller.h"

Feature progressiveLearningFeature()
{
    Feature feature(QStringLiteral("Queyan.ProgressiveLearning"));
    // The route's launch (the book is in the path); every opening gets a
    // controller of its own.
    const BindingPtr binding = makeBinding({
        bind::fresh<ProgressiveLearningController>([](const RouteInstance &route) {
            const LearningLaunch launch = LearningLaunch::fromRoute(LearningMode::progressive, route);
            return new ProgressiveLearningController(launch.review, launch.book());
        }),
    });
    feature.routes = {
        feature.route(QStringLiteral("/progressive-learning/:vocabularyBookId"), QStringLiteral("渐进学习"),
            QStringLiteral("ProgressiveLearningPage"), {binding}),
    };
    return feature;
}
