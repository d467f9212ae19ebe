#pragma once

#include "base/base_controller.h"

// The flashcard mode's controller, with what its route gives it.
class FlashcardController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")

public:
    FlashcardController(bool isReviewMode, bool isSentenceMode, QString bookId)
        : m_isReviewMode(isReviewMode), m_isSentenceMode(isSentenceMode), m_bookId(std::move(bookId))
    {
    }

    bool isReviewMode() const { return m_isReviewMode; }
    bool isSentenceMode() const { return m_isSentenceMode; }
    QString bookId() const { return m_bookId; }

private:
    bool m_isReviewMode;
    bool m_isSentenceMode;
    QString m_bookId;
};
