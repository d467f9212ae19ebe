#pragma once

#include "base/base_controller.h"
#include "domain/learning/learning_audio_scheduler.h"
#include "domain/learning/learning_mode.h"
#include "domain/learning/quiz_run.h"
#include "framework/list_model.h"
#include "framework/newest_wins.h"
#include "modules/listening_training/listening_training_models.h"

#include <QCoroTask>
#include <qcoroqmltask.h>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class ClockTimer;
class SpeechPort;
class ListeningTrainingService;

// The figures of a finished session, as the summary dialog shows them.
struct ListeningSummary
{
    QString wordbookTitle;
    int questionCount = 0;
    int correctCount = 0;
    double accuracy = 0; // 0 to 1
    double averageAnswerTime = 0; // seconds
    int totalPlayCount = 0;

    static ListeningSummary of(const ListeningTrainingSession &session);
    // The dialog's six lines, top to bottom.
    QStringList lines() const;
};

// How the summary dialog was closed: "重新开始", "完成", or without a button.
enum class ListeningSummaryChoice { restart, done, dismissed };

// What a listening controller works with; each absent part is the program's own.
struct ListeningTrainingParts
{
    // The registry's when absent.
    ListeningTrainingService *service = nullptr;
    std::shared_ptr<SpeechPort> speech;
    // Shows the summary and says how it closed; by default the dialog.
    std::function<QCoro::Task<ListeningSummaryChoice>(ListeningSummary)> showSummary;
    // Leaves the training page for the start page; by default one page back.
    std::function<void()> leaveTraining;
};

// The listening route's whole state: the learner's word books, the choices
// of the start page, and one dictation session at a time: each question
// spoken (by itself 500 ms after it shows, unless the learner spells from
// the meaning), the answer judged, retry, skip, next and the summary. The
// pages only read its values and call its operations. Every delayed step has
// the controller as context and belongs to the question it was made for.
class ListeningTrainingController : public OptimizedBaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    Q_PROPERTY(ListModelBase *userWordbooks READ userWordbookModel CONSTANT)
    // null while none is chosen
    Q_PROPERTY(QVariant selectedWordbook READ selectedWordbookValue NOTIFY selectedWordbookChanged)
    Q_PROPERTY(QVariant currentSession READ currentSessionValue NOTIFY currentSessionChanged)
    Q_PROPERTY(QVariant currentQuestion READ currentQuestionValue NOTIFY currentQuestionChanged)
    // null before the current question's first answer
    Q_PROPERTY(QVariant answerStatus READ answerStatusValue NOTIFY answerStatusChanged)
    QY_READONLY_PROPERTY(Listening::ListeningQuestionType, questionType, storeQuestionType,
                         Listening::ListeningQuestionType::word)
    // A DataSourceType: 0 new words, 1 review.
    QY_READONLY_PROPERTY(int, dataSource, storeDataSource, int(DataSourceType::newWords))
    QY_READONLY_PROPERTY(Listening::ListeningInputMode, inputMode, setInputMode,
                         Listening::ListeningInputMode::keyboard)
    QY_READONLY_PROPERTY(int, currentQuestionIndex, setCurrentQuestionIndex, 0)
    // The answer input's text, both ways.
    QY_PROPERTY(QString, currentAnswer, setCurrentAnswer)
    QY_READONLY_PROPERTY(int, playCount, setPlayCount, 0)
    QY_READONLY_PROPERTY(bool, isAnswered, setIsAnswered, false)
    QY_READONLY_PROPERTY(bool, showWordDetails, setShowWordDetails, false)
    Q_PROPERTY(bool canStartTraining READ canStartTraining NOTIFY stateChanged)
    Q_PROPERTY(bool isTraining READ isTraining NOTIFY stateChanged)
    Q_PROPERTY(bool isSelectionMode READ isSelectionMode NOTIFY stateChanged)
    Q_PROPERTY(bool canSubmitAnswer READ canSubmitAnswer NOTIFY stateChanged)
    Q_PROPERTY(bool canRetry READ canRetry NOTIFY stateChanged)
    Q_PROPERTY(double currentAccuracy READ currentAccuracy NOTIFY stateChanged)
    Q_PROPERTY(double currentProgress READ currentProgress NOTIFY stateChanged)
    Q_PROPERTY(int totalQuestions READ totalQuestions NOTIFY stateChanged)
    Q_PROPERTY(int currentQuestionNumber READ currentQuestionNumber NOTIFY stateChanged)

public:
    static constexpr qint64 autoPlayDelayMs = 500;
    static constexpr qint64 stopToSpeakMs = 50;
    static constexpr int preloadedAtStart = 10;
    static constexpr int preloadedFirst = 3;

    explicit ListeningTrainingController(ListeningTrainingParts parts = {}, QObject *parent = nullptr);
    ~ListeningTrainingController() override;

    const QList<UserWordbook> &userWordbooks() const { return m_userWordbooks.items(); }
    ListModelBase *userWordbookModel() { return &m_userWordbooks; }
    const std::optional<UserWordbook> &selectedWordbook() const { return m_selectedWordbook; }
    const std::optional<ListeningTrainingSession> &currentSession() const { return m_currentSession; }
    const std::optional<ListeningQuestion> &currentQuestion() const { return m_currentQuestion; }
    std::optional<ListeningAnswerStatus> answerStatus() const { return m_answerStatus; }

    bool canStartTraining() const { return m_selectedWordbook && !m_userWordbooks.items().isEmpty(); }
    bool isTraining() const { return m_currentSession && m_currentQuestion; }
    bool isSelectionMode() const { return inputMode() == ListeningInputMode::selection; }
    bool canSubmitAnswer() const { return !currentAnswer().trimmed().isEmpty() && !isAnswered(); }
    bool canRetry() const { return isAnswered() && m_answerStatus == ListeningAnswerStatus::incorrect; }
    double currentAccuracy() const { return m_currentSession ? m_currentSession->accuracy() : 0; }
    double currentProgress() const { return m_currentSession ? m_currentSession->progress() : 0; }
    int totalQuestions() const { return m_currentSession ? int(m_currentSession->questions.size()) : 0; }
    int currentQuestionNumber() const { return currentQuestionIndex() + 1; }

    Q_INVOKABLE void refreshWordbooks();
    Q_INVOKABLE void selectWordbook(const UserWordbook &book);
    Q_INVOKABLE void setQuestionType(Listening::ListeningQuestionType type);
    Q_INVOKABLE void setDataSource(int source);
    // Builds a session of the chosen book and shows its first question; the
    // start page awaits it before it opens the training page.
    Q_INVOKABLE QCoro::QmlTask startTraining() { return runStart(); }
    Q_INVOKABLE void playAudio();
    // A play the learner asked for again.
    Q_INVOKABLE void replayAudio();
    Q_INVOKABLE void stopAudio();
    Q_INVOKABLE void submitAnswer();
    Q_INVOKABLE void retryAnswer();
    Q_INVOKABLE void skipCurrentQuestion();
    Q_INVOKABLE void nextQuestion();
    Q_INVOKABLE void clearAnswer();
    Q_INVOKABLE void toggleInputMode();
    Q_INVOKABLE void toggleWordDetails();

    // For C++ callers that wait: the load of the books and the start.
    QCoro::Task<> loadUserWordbooks();
    QCoro::Task<> runStart();

Q_SIGNALS:
    void selectedWordbookChanged();
    void currentSessionChanged();
    void currentQuestionChanged();
    void answerStatusChanged();
    // Any value the derived ones read.
    void stateChanged();
    // The answer input takes the focus.
    void answerFocusRequested();

protected:
    void onInit() override;
    void onReady() override;
    void onClose() override;

private:
    void setSelectedWordbook(std::optional<UserWordbook> book);
    void setCurrentSession(std::optional<ListeningTrainingSession> session);
    void setCurrentQuestion(std::optional<ListeningQuestion> question);
    void setAnswerStatus(std::optional<ListeningAnswerStatus> status);
    QVariant selectedWordbookValue() const;
    QVariant currentSessionValue() const;
    QVariant currentQuestionValue() const;
    QVariant answerStatusValue() const;

    void clearTrainingData();
    void startFirstQuestion();
    void showQuestion(int index);
    void resetQuestionState();
    void scheduleAutoPlay();
    // Drops the auto-play and a play still waiting to speak.
    void cancelPlays();
    void play(bool wantedRepeat);
    QCoro::Task<> runPlay(bool wantedRepeat);
    QCoro::Task<> speakNow(QString text, bool wantedRepeat, NewestWins::Ticket ticket);
    void preloadAllAudios();
    void preloadNextAudio();
    void startAnswerTimer();
    int answerTimeSeconds() const;
    void record(const QString &answer);
    void finishTraining();
    QCoro::Task<> runSummary();
    void resetTraining();
    bool spellsFromMeaning() const;
    // One line under the controller's tag.
    static void log(const QString &message);
    ListeningTrainingService *service() const;

    ListeningTrainingParts m_parts;
    std::shared_ptr<SpeechPort> m_speech;
    LearningAudioScheduler *m_audio;
    QPointer<ListeningTrainingService> m_service;
    GadgetListModel<UserWordbook> m_userWordbooks;
    std::optional<UserWordbook> m_selectedWordbook;
    std::optional<ListeningTrainingSession> m_currentSession;
    std::optional<ListeningQuestion> m_currentQuestion;
    std::optional<ListeningAnswerStatus> m_answerStatus;
    std::optional<qint64> m_questionStartMs;
    // The question plays belong to: a new question drops what is on its way.
    QuizRun m_run;
    NewestWins m_plays;
    NewestWins m_loads;
    NewestWins m_starts;
    QPointer<ClockTimer> m_pendingSpeak;
    bool m_isDisposed = false;
    bool m_summaryOpen = false;
};
