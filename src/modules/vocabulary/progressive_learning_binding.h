/*
 * Registers the controller of one route with a factory that carries the book id and the review
 * flag.
 */
#pragma once

#include "framework/binding.h"
#include "modules/vocabulary/progressive_learning_controller.h"

// "/progressive-learning/:vocabularyBookId" ("" when absent) with the argument
// "isReviewMode" (false when absent).
class ProgressiveLearningBinding : public Binding
{
public:
    void dependencies(const RouteInstance &route) override
    {
        const QString bookId = route.parameter(QStringLiteral("vocabularyBookId"));
        const bool review = route.argumentFlag(QStringLiteral("isReviewMode"));
        // Both values are captured as copies, so the factory does not need the route reference
        // later.
        lazy<ProgressiveLearningController>([=] { return new ProgressiveLearningController(review, bookId); });
    }
};
