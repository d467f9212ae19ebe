#pragma once

#include <QObject>
#include <QString>
#include <qqmlintegration.h>

class ListeningBooks;
class ListeningDictation;

// What the two pages derive from the route's state, in one record.
struct ListeningTrainingView
{
    Q_GADGET
    QML_VALUE_TYPE(listeningTrainingView)
    Q_PROPERTY(bool canStartTraining MEMBER canStartTraining CONSTANT)
    Q_PROPERTY(bool isTraining MEMBER isTraining CONSTANT)
    Q_PROPERTY(bool isSelectionMode MEMBER isSelectionMode CONSTANT)
    Q_PROPERTY(bool canSubmitAnswer MEMBER canSubmitAnswer CONSTANT)
    Q_PROPERTY(bool canRetry MEMBER canRetry CONSTANT)
    Q_PROPERTY(double currentAccuracy MEMBER currentAccuracy CONSTANT)
    Q_PROPERTY(double currentProgress MEMBER currentProgress CONSTANT)
    Q_PROPERTY(int totalQuestions MEMBER totalQuestions CONSTANT)
    Q_PROPERTY(int currentQuestionNumber MEMBER currentQuestionNumber CONSTANT)
    Q_PROPERTY(QString booksFailure MEMBER booksFailure CONSTANT)
    Q_PROPERTY(QString startFailure MEMBER startFailure CONSTANT)

public:
    // A book chosen and the list not empty.
    bool canStartTraining = false;
    // A session and a question on screen.
    bool isTraining = false;
    bool isSelectionMode = false;
    // A non-blank answer to a question not answered yet.
    bool canSubmitAnswer = false;
    // The question's answer was judged wrong.
    bool canRetry = false;
    // The session's, 0 without one.
    double currentAccuracy = 0;
    double currentProgress = 0;
    int totalQuestions = 0;
    int currentQuestionNumber = 1;
    // Why the books or the last start could not be loaded; empty when they could.
    QString booksFailure;
    QString startFailure;

    static ListeningTrainingView of(const ListeningBooks &books, const ListeningDictation &dictation);
    bool operator==(const ListeningTrainingView &) const = default;
};
