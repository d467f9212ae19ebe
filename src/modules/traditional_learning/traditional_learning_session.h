#pragma once

#include "domain/learning/learning_models.h"
#include "framework/newest_wins.h"
#include "framework/property.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <optional>

class ClockTimer;
struct TraditionalLearningShown;
class TraditionalLearningAnswers;
class TraditionalLearningAudioService;
class TraditionalLearningDataService;
class TraditionalLearningFastSwitchManager;

// The course of a four-choice session: the batch's load (with its time-out
// and the reason when nothing comes), one question per word, the way
// through them (next, back, slash), and the completion. It asks the answers
// part to forget the question the learner leaves, and the audio part to
// speak the one shown.
class TraditionalLearningSession : public QObject
{
    Q_OBJECT
    QY_READONLY_PROPERTY(bool, loading, setLoading, false)
    QY_READONLY_PROPERTY(int, currentIndex, setCurrentIndex, 0)
    QY_READONLY_PROPERTY(bool, showCompletion, setShowCompletion, false)
    QY_READONLY_PROPERTY(bool, isProcessingNext, setIsProcessingNext, false)
    // The last question's answers are on their way (the request and its
    // retries): the result view waits on them before the completion page.
    QY_READONLY_PROPERTY(bool, savingRecords, setSavingRecords, false)

public:
    static constexpr qint64 loadTimeoutMs = 45'000;
    static constexpr qint64 nextStepMs = 200;
    static constexpr qint64 milestoneCheckMs = 500;
    static constexpr int reviewGoal = 9999;

    struct Parts
    {
        TraditionalLearningDataService *data;
        TraditionalLearningAnswers *answers;
        TraditionalLearningAudioService *audio;
        TraditionalLearningFastSwitchManager *switches;
    };

    TraditionalLearningSession(std::optional<QString> bookId, int dailyGoal, Parts parts, QObject *parent = nullptr);

    const std::optional<QString> &bookId() const { return m_bookId; }
    int learningGoal() const { return m_learningGoal; }
    const QList<LearningQuestion> &questions() const { return m_questions; }
    std::optional<LearningQuestion> currentQuestion() const;
    std::optional<LearningWordData> currentWord() const;
    std::optional<LearningEmptyReason> emptyReason() const { return m_emptyReason; }
    bool canGoBack() const { return currentIndex() > 0; }

    // The batch of the book, unless there is no book.
    void start();
    QCoro::Task<> nextQuestion();
    QCoro::Task<> previousQuestion();
    // "下一个" of the result view: one step however often it is tapped.
    void handleNextFromResult();
    // After the learner confirms; nothing without questions or once the run is over.
    QCoro::Task<> slashCurrentWord();
    // The same words again, saving nothing; a run without words loads anew.
    QCoro::Task<> restartPractice();
    void displayCompletionPage();
    // The page closes: no delayed step of it runs.
    void dispose();

Q_SIGNALS:
    void questionsChanged();
    void emptyReasonChanged();

private:
    void loadLearningWords();
    static QCoro::Task<> runLoad(QPointer<TraditionalLearningSession> self,
        QPointer<TraditionalLearningDataService> data, std::optional<QString> bookId, int goal, NewestWins::Ticket generation);
    void finishLoad(NewestWins::Ticket generation, bool loaded);
    void setQuestions(QList<LearningQuestion> questions);
    void setEmptyReason(std::optional<LearningEmptyReason> reason);
    void runNextStep();
    QCoro::Task<> finishLastQuestion();
    void completeLearning();
    void autoPlayFirstQuestion();
    // Speaks the question shown once the learner has stopped at it.
    void speakShownQuestion();
    TraditionalLearningShown shown();

    TraditionalLearningDataService *m_data;
    TraditionalLearningAnswers *m_answers;
    TraditionalLearningAudioService *m_audio;
    TraditionalLearningFastSwitchManager *m_switches;
    std::optional<QString> m_bookId;
    int m_learningGoal = 0;
    QList<LearningQuestion> m_questions;
    std::optional<LearningEmptyReason> m_emptyReason;
    QPointer<ClockTimer> m_nextStepTimer;
    QPointer<ClockTimer> m_loadTimeout;
    // Delayed steps compare these on arrival: one that belongs to a question
    // or a load the learner has left does nothing.
    NewestWins m_loadGeneration;
    NewestWins m_questionGeneration;
    NewestWins m_completionGeneration;
};
