#include "traditional_learning_feature.h"

#include "domain/learning/learning_goal_service.h"
#include "domain/learning/learning_launch.h"
#include "modules/traditional_learning/traditional_learning_controller.h"

Feature traditionalLearningFeature()
{
    Feature feature(QStringLiteral("Queyan.TraditionalLearning"));
    // The route's launch (the book may be absent); the daily goal is read
    // when the controller is made. Every opening gets a controller of its own.
    const BindingPtr binding = makeBinding({
        bind::fresh<TraditionalLearningController>([](const RouteInstance &route) {
            const LearningLaunch launch = LearningLaunch::fromRoute(LearningMode::traditional, route);
            return new TraditionalLearningController(launch.bookId, launch.review, LearningGoalService::getDailyGoal());
        }),
    });
    feature.routes = {
        feature.route(QStringLiteral("/traditionalLearning"), QStringLiteral("传统学习"), QStringLiteral("TraditionalLearningPage"), {binding}),
    };
    return feature;
}
