#pragma once

#include "domain/learning/quiz_run.h"
#include "modules/listening_training/listening_training_models.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class ListeningAudio;
class ListeningTrainingService;
class SpeechPort;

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

// One dictation at a time: the session begun, each question with its
// answer, verdict and plays (the way through them is a QuizRun), retry,
// skip, next and the summary, and the answer input's state (its text, the
// letter mode, the details). A new question drops everything of the one
// before that is still on its way.
class ListeningDictation : public QObject
{
    Q_OBJECT

public:
    // Shows the summary and says how it closed; by default the dialog.
    using SummaryShow = std::function<QCoro::Task<ListeningSummaryChoice>(ListeningSummary)>;

    // The service judges the answers.
    ListeningDictation(QPointer<ListeningTrainingService> service, std::shared_ptr<SpeechPort> speech,
                       SummaryShow showSummary, std::function<void()> leaveTraining, QObject *parent = nullptr);

    const std::optional<ListeningTrainingSession> &session() const { return m_session; }
    const std::optional<ListeningQuestion> &question() const { return m_question; }
    // Past the last question once the session is finished.
    int questionIndex() const { return m_questionIndex; }
    const QString &answer() const { return m_answer; }
    int playCount() const { return m_playCount; }
    std::optional<ListeningAnswerStatus> status() const { return m_status; }
    bool isAnswered() const { return m_answered; }
    ListeningInputMode inputMode() const { return m_inputMode; }
    bool showWordDetails() const { return m_showWordDetails; }
    bool isTraining() const { return m_session && m_question; }
    bool canSubmit() const { return !m_answer.trimmed().isEmpty() && !m_answered; }
    bool canRetry() const { return m_answered && m_status == ListeningAnswerStatus::incorrect; }
    ListeningAudio &audio() const { return *m_audio; }

    // Replaces any session by `session` and shows its first question.
    void begin(ListeningTrainingSession session);
    void setAnswer(const QString &answer);
    void play(bool wantedRepeat);
    void submit();
    void retry();
    void skip();
    void next();
    void clearAnswer();
    void toggleInputMode();
    void toggleWordDetails();
    // Signed out: nothing of a session stays.
    void clear();
    void close();

Q_SIGNALS:
    // The session record (its answers too), the question or its index.
    void sessionChanged();
    void answerChanged();
    // The verdict, the answered flag or the plays.
    void verdictChanged();
    void isAnsweredChanged();
    void inputModeChanged();
    void showWordDetailsChanged();
    void focusRequested();

private:
    void showQuestion(int index);
    void resetQuestion();
    void setSession(std::optional<ListeningTrainingSession> session);
    void setQuestion(int index, std::optional<ListeningQuestion> question);
    void setVerdict(std::optional<ListeningAnswerStatus> status, bool answered);
    void setPlayCount(int count);
    int answerSeconds() const;
    void record(const QString &answer);
    QCoro::Task<> runSummary();

    QPointer<ListeningTrainingService> m_service;
    SummaryShow m_showSummary;
    std::function<void()> m_leaveTraining;
    ListeningAudio *m_audio;
    std::optional<ListeningTrainingSession> m_session;
    std::optional<ListeningQuestion> m_question;
    int m_questionIndex = 0;
    QString m_answer;
    int m_playCount = 0;
    std::optional<ListeningAnswerStatus> m_status;
    bool m_answered = false;
    ListeningInputMode m_inputMode = ListeningInputMode::keyboard;
    bool m_showWordDetails = false;
    std::optional<qint64> m_questionStartMs;
    QuizRun m_run;
    bool m_closed = false;
    bool m_summaryOpen = false;
};
