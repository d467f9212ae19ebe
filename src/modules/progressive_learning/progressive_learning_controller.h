#pragma once

#include "base/base_controller.h"

// The progressive learning mode's controller, with what its route gives it.
class ProgressiveLearningController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")

public:
    ProgressiveLearningController(bool isReviewMode, QString bookId)
        : m_isReviewMode(isReviewMode), m_bookId(std::move(bookId))
    {
    }

    bool isReviewMode() const { return m_isReviewMode; }
    QString bookId() const { return m_bookId; }

private:
    bool m_isReviewMode;
    QString m_bookId;
};
