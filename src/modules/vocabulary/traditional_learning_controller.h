/*
 * Holds the three values it is constructed with and hands them out read-only.
 */
#pragma once

#include "base/base_controller.h"

#include <optional>

// The four-choice learning mode's controller, with what its route gives it.
class TraditionalLearningController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")

public:
    TraditionalLearningController(std::optional<QString> bookId, bool isReviewMode, int dailyGoal)
        : m_bookId(std::move(bookId)), m_isReviewMode(isReviewMode), m_dailyGoal(dailyGoal)
    {
    }

    // Empty when the route gave no book, which is distinct from an empty id, so test it before
    // use. The reference is valid as long as the controller.
    const std::optional<QString> &bookId() const { return m_bookId; }
    bool isReviewMode() const { return m_isReviewMode; }
    int dailyGoal() const { return m_dailyGoal; }

private:
    std::optional<QString> m_bookId;
    bool m_isReviewMode;
    int m_dailyGoal;
};
