#pragma once

#include "domain/learning/learning_mode.h"

#include <QString>
#include <QVariantMap>

#include <optional>

class RouteInstance;

// How a learning mode is opened: which mode, which book, new words or
// review, and what the mode adds of its own. The word-book tab, the study
// plan's choice and every mode's binding go through it, so the book id has
// one spelling here and nowhere else. The routes keep their names and the
// arguments they always had: "/traditionalLearning" and "/flashcardLearning"
// take "bookId" (the flashcards also "isSentenceMode"), the progressive mode
// has the book in its path ("/progressive-learning/:vocabularyBookId");
// every mode takes "isReviewMode".
struct LearningLaunch
{
    LearningMode mode = LearningMode::traditional;
    // None when the opener named no book (the four-choice mode then loads nothing).
    std::optional<QString> bookId;
    bool review = false;
    // Further arguments a mode reads itself; carried through as they are.
    QVariantMap extra;

    // The sentence flashcards are the flashcard route with "isSentenceMode".
    bool sentence() const { return mode == LearningMode::sentenceFlashcard; }
    // The book id, "" when there is none.
    QString book() const { return bookId.value_or(QString()); }

    QString routeName() const;
    QVariantMap arguments() const;
    // Pushes the mode's route, unless it shows already for the same launch
    // (the same book and flags): the learner stays where they are.
    void open() const;

    // What a binding of `mode` reads from its route. The flashcard route
    // gives the sentence mode when "isSentenceMode" is set.
    static LearningLaunch fromRoute(LearningMode mode, const RouteInstance &route);

    bool operator==(const LearningLaunch &) const = default;
};
