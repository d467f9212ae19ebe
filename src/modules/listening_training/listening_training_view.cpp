/*
 * Gathers the state of the book selection and of the running dictation into one value for display.
 * It is a snapshot: later changes in either source show only after `of` is called again.
 */
#include "listening_training_view.h"

#include "modules/listening_training/listening_books.h"
#include "modules/listening_training/listening_dictation.h"

ListeningTrainingView ListeningTrainingView::of(const ListeningBooks &books, const ListeningDictation &dictation)
{
    ListeningTrainingView view;
    view.canStartTraining = books.canStart();
    view.isTraining = dictation.isTraining();
    view.isSelectionMode = dictation.inputMode() == Listening::ListeningInputMode::selection;
    view.canSubmitAnswer = dictation.canSubmit();
    view.canRetry = dictation.canRetry();
    // Without a session, accuracy, progress and total keep the view's defaults.
    if (const std::optional<ListeningTrainingSession> &session = dictation.session()) {
        view.currentAccuracy = session->accuracy();
        view.currentProgress = session->progress();
        view.totalQuestions = int(session->questions.size());
    }
    // Taken from the dictation's own index, not the session's currentIndex, which also counts
    // retries.
    view.currentQuestionNumber = dictation.questionIndex() + 1;
    view.booksFailure = books.failure();
    view.startFailure = books.startFailure();
    return view;
}
