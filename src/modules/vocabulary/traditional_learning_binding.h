#pragma once

#include "framework/binding.h"
#include "global/services/learning_goal_service.h"
#include "modules/vocabulary/traditional_learning_controller.h"

// "/traditionalLearning": arguments "bookId" (may be absent) and "isReviewMode";
// the daily goal is read when the controller is made.
class TraditionalLearningBinding : public Binding
{
public:
    void dependencies(const RouteInstance &route) override
    {
        const QVariant book = route.argument(QStringLiteral("bookId"));
        std::optional<QString> bookId = book.isValid() && !book.isNull() ? std::optional(book.toString()) : std::nullopt;
        const bool review = route.argumentFlag(QStringLiteral("isReviewMode"));
        lazy<TraditionalLearningController>([bookId, review] {
            return new TraditionalLearningController(bookId, review, LearningGoalService::getDailyGoal());
        });
    }
};
