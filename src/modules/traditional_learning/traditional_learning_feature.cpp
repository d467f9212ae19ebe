#include "traditional_learning_feature.h"

#include "domain/learning/learning_goal_service.h"
#include "modules/traditional_learning/traditional_learning_controller.h"

Feature traditionalLearningFeature()
{
    Feature feature(QStringLiteral("Queyan.TraditionalLearning"));
    // Arguments "bookId" (may be absent) and "isReviewMode"; the daily goal is
    // read when the controller is made. Every opening gets a controller of its own.
    const BindingPtr binding = makeBinding({
        bind::fresh<TraditionalLearningController>([](const RouteInstance &route) {
            const QVariant book = route.argument(QStringLiteral("bookId"));
            const std::optional<QString> bookId
                = book.isValid() && !book.isNull() ? std::optional(book.toString()) : std::nullopt;
            return new TraditionalLearningController(
                bookId, route.argumentFlag(QStringLiteral("isReviewMode")), LearningGoalService::getDailyGoal());
        }),
    });
    feature.routes = {
        feature.route(QStringLiteral("/traditionalLearning"), QStringLiteral("传统学习"), QStringLiteral("TraditionalLearningPage"), {binding}),
    };
    return feature;
}
