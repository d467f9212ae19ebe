/*
 * Runs one dictation session from the chosen word book to its summary. runStart loads questions
 * through the service and shows the first one; an answer is judged by the service, which returns a
 * new session value, and nextQuestion moves on until the questions run out and the summary opens.
 * Two ticket counters guard the asynchronous work, m_starts for loading and m_plays for speech:
 * those coroutines recheck their ticket, the controller's life and m_isDisposed when they resume.
 * m_run holds the position and the answered flag, which the setters copy out after each step.
 */
#include "listening_training_controller.h"

#include "speech/speech_port.h"
#include "domain/settings/study_settings_controller.h"
#include "framework/clock.h"
#include "framework/navigation.h"
#include "modules/listening_training/listening_training_service.h"
#include "widgets/toast_utils.h"

#include <QUrl>
#include <QVariantMap>

// The session's operations: the start, each question, its speech, the
// answers and the summary.

namespace {
const QUrl listeningSummaryDialog(QStringLiteral("qrc:/qt/qml/Queyan/ListeningTraining/ListeningSummaryDialog.qml"));

// Gives one decimal, so 0.875 becomes "87.5%". Nothing is clamped here; a caller whose ratio can
// fall below 0 has to do that first.
QString listeningPercent(double ratio)
{
    return QString::number(ratio * 100, 'f', 1) + u'%';
}

// The summary is taken by value because a coroutine keeps its own copy of such a parameter, while
// a reference could dangle once the dialog suspends it.
QCoro::Task<ListeningSummaryChoice> showSummaryDialog(ListeningSummary summary)
{
    Navigation &navigation = Navigation::instance();
    if (!navigation.hasWindow())
        co_return ListeningSummaryChoice::dismissed;
    const QVariantMap properties{{QStringLiteral("lines"), summary.lines()}};
    // Only its two buttons close it.
    DialogOptions options;
    options.barrierDismissible = false;
    const QVariant result = co_await navigation.showDialog(listeningSummaryDialog, properties, options);
    // Any result but the two known words counts as dismissed, including an invalid variant, which
    // reads as an empty string.
    const QString choice = result.toString();
    if (choice == u"restart")
        co_return ListeningSummaryChoice::restart;
    if (choice == u"done")
        co_return ListeningSummaryChoice::done;
    co_return ListeningSummaryChoice::dismissed;
}

void leaveTrainingPage()
{
    Navigation &navigation = Navigation::instance();
    if (navigation.hasWindow())
        navigation.back();
}

} // namespace

// The figures come from recorded answers, not from questions. With 10 questions, one missed and
// then retried correctly, there are 11 answers and 10 correct ones, so the accuracy is 10/11,
// shown as 90.9%.
ListeningSummary ListeningSummary::of(const ListeningTrainingSession &session)
{
    ListeningSummary summary;
    summary.wordbookTitle = session.wordbookTitle;
    summary.questionCount = int(session.questions.size());
    summary.correctCount = session.correctCount();
    summary.accuracy = session.accuracy();
    summary.averageAnswerTime = session.averageAnswerTime();
    summary.totalPlayCount = session.totalPlayCount();
    return summary;
}

QStringList ListeningSummary::lines() const
{
    return {
        u"词书: " + wordbookTitle,
        u"题目数量: " + QString::number(questionCount),
        u"正确数量: " + QString::number(correctCount),
        u"准确率: " + listeningPercent(accuracy),
        u"平均用时: " + QString::number(averageAnswerTime, 'f', 1) + u"秒",
        u"总播放次数: " + QString::number(totalPlayCount),
    };
}

// --- the session -----------------------------------------------------------

QCoro::Task<> ListeningTrainingController::runStart()
{
    if (!m_selectedWordbook) {
        ToastUtils::showInfo(QStringLiteral("请先选择词书"));
        co_return;
    }
    // Taken before the wait, so a second start makes this one outdated and only the newest may set
    // the session.
    const NewestWins::Ticket ticket = m_starts.next();
    showLoading(QStringLiteral("加载单词中..."));
    const bool isReview = dataSource() == int(DataSourceType::review);
    // Book and type are copied before the wait, so the questions and the session built from them
    // agree even if the selection changes while loading.
    const UserWordbook book = *m_selectedWordbook;
    const ListeningQuestionType type = questionType();
    QPointer self = this;
    QPointer<ListeningTrainingService> service = m_service;
    QList<ListeningQuestion> questions;
    if (service)
        questions = co_await service->generateQuestionsFromLearningWords(book.id, type, isReview);
    // An overtaken start leaves without hiding the loading display, because the newer start may
    // still be using it.
    if (!self || m_isDisposed || !m_starts.isCurrent(ticket))
        co_return;
    // Covers a service that was absent from the beginning as well as one destroyed during the
    // wait, since the QPointer then reads null.
    if (!service) {
        log(QStringLiteral("开始训练失败: 没有听力训练服务"));
        ToastUtils::showError(QStringLiteral("开始训练失败，请稍后重试"));
        hideLoading();
        co_return;
    }
    if (questions.isEmpty()) {
        ToastUtils::showInfo(u"该词书暂无" + (isReview ? u"待复习单词"_qs : u"每日学习单词"_qs)
                             + u"，请选择其他词书或切换到" + (isReview ? u"新学词"_qs : u"复习词"_qs) + u"模式");
        hideLoading();
        co_return;
    }
    // The session must be set before the next steps: both the first question and the preloading
    // read m_currentSession.
    setCurrentSession(service->createSession(book.id, book.title, type, questions));
    log(u"开始训练: " + m_currentSession->toString());
    startFirstQuestion();
    preloadAllAudios();
    hideLoading();
}

void ListeningTrainingController::startFirstQuestion()
{
    if (!m_currentSession || m_currentSession->questions.isEmpty())
        return;
    m_run.restart(int(m_currentSession->questions.size()));
    setCurrentQuestionIndex(m_run.index());
    showQuestion(m_run.index());
}

// The index must lie within the session's questions, as at() does not tolerate another; both
// callers check this first. The reset has to come before scheduleAutoPlay because it cancels
// pending audio, and the new question's own playback must not be among it.
void ListeningTrainingController::showQuestion(int index)
{
    setCurrentQuestion(m_currentSession->questions.at(index));
    resetQuestionState();
    startAnswerTimer();
    scheduleAutoPlay();
}

void ListeningTrainingController::resetQuestionState()
{
    // What was on its way for the question before is not this one's.
    cancelPlays();
    // A coroutine already waiting on the speech port is not reached by cancelling timers. Dropping
    // the tickets makes it return when it resumes, so it neither speaks the old text nor raises
    // the new play count.
    m_plays.drop();
    setCurrentAnswer(QString());
    setPlayCount(0);
    setAnswerStatus(std::nullopt);
    setIsAnswered(false);
    Q_EMIT answerFocusRequested();
}

// Without a settings controller this is false, so questions are spoken automatically.
bool ListeningTrainingController::spellsFromMeaning() const
{
    const StudySettingsController *settings = StudySettingsController::to();
    return settings && settings->isListeningSpellingModeMeaning();
}

void ListeningTrainingController::scheduleAutoPlay()
{
    // Here the learner works from the meaning, so the word is not given away by itself; playAudio
    // still speaks it on request.
    if (spellsFromMeaning())
        return;
    m_audio->after(autoPlayDelayMs, [this] {
        if (!m_isDisposed)
            play(false);
    });
}

void ListeningTrainingController::cancelPlays()
{
    m_audio->cancel();
    // Deleting the timer also stops it, and deleting null when none is pending does nothing.
    delete m_pendingSpeak.data();
}

// --- speech ----------------------------------------------------------------

void ListeningTrainingController::playAudio()
{
    play(false);
}

void ListeningTrainingController::replayAudio()
{
    play(true);
}

// Starts the coroutine without waiting for it. A QCoro task runs on after its Task object is
// destroyed, so letting the local go out of scope cancels nothing.
void ListeningTrainingController::play(bool wantedRepeat)
{
    if (!m_currentQuestion || m_isDisposed)
        return;
    const QCoro::Task<> playing = runPlay(wantedRepeat);
    Q_UNUSED(playing)
}

QCoro::Task<> ListeningTrainingController::runPlay(bool wantedRepeat)
{
    const QString text = m_currentQuestion->text;
    // Uses the current ticket instead of drawing a new one: repeated requests within a question
    // share it, and it goes stale when the question changes or the page stops audio.
    const NewestWins::Ticket ticket = m_plays.current();
    log(u"播放音频: " + text);
    // The local shared_ptr keeps the port alive across the wait even if the controller is
    // destroyed meanwhile.
    const std::shared_ptr<SpeechPort> speech = m_speech;
    QPointer self = this;
    co_await speech->stop();
    if (!self || m_isDisposed || !m_plays.isCurrent(ticket))
        co_return;
    // The newest request speaks; one still waiting is replaced.
    delete m_pendingSpeak.data();
    m_pendingSpeak = Timers::after(stopToSpeakMs, this, [this, text, wantedRepeat, ticket] {
        const QCoro::Task<> speaking = speakNow(text, wantedRepeat, ticket);
        Q_UNUSED(speaking)
    });
}

// Second half of a play, run after the pause that follows stop(). The ticket is the one runPlay
// took, so a question change during the pause or while speech is starting still voids it.
QCoro::Task<> ListeningTrainingController::speakNow(QString text, bool wantedRepeat, NewestWins::Ticket ticket)
{
    const std::shared_ptr<SpeechPort> speech = m_speech;
    const QString language = QStringLiteral("ru");
    QPointer self = this;
    bool started = false;
    if (wantedRepeat)
        started = co_await speech->speakAgain(text, language);
    else
        started = co_await speech->speak(text, language);
    if (!self || m_isDisposed || !m_plays.isCurrent(ticket))
        co_return;
    if (!started) {
        ToastUtils::showError(QStringLiteral("音频播放失败，请稍后重试"));
        co_return;
    }
    // Counted only once speech has started for the question still shown, so failed or outdated
    // plays do not enter the recorded answer.
    setPlayCount(playCount() + 1);
    log(u"播放次数: " + QString::number(playCount()));
}

void ListeningTrainingController::stopAudio()
{
    // Leaving the page: nothing of this question may start afterwards.
    cancelPlays();
    m_plays.drop();
    const QCoro::Task<> stopping = m_speech->stop();
    Q_UNUSED(stopping)
}

void ListeningTrainingController::preloadAllAudios()
{
    if (!m_currentSession)
        return;
    QList<LearningClip> clips;
    // Only the first preloadedAtStart questions are fetched here, and mid() shortens the range for
    // a smaller session. The later ones follow singly through preloadNextAudio.
    for (const ListeningQuestion &question : m_currentSession->questions.mid(0, preloadedAtStart))
        clips.append({question.text, QStringLiteral("ru")});
    if (clips.isEmpty())
        return;
    m_audio->preloadWindow(clips, preloadedAtStart, preloadedFirst);
    log(u"预加载音频 " + QString::number(clips.size()) + u" 个");
}

void ListeningTrainingController::preloadNextAudio()
{
    if (!m_currentSession || currentQuestionIndex() + 1 >= m_currentSession->questions.size())
        return;
    const QString text = m_currentSession->questions.at(currentQuestionIndex() + 1).text;
    // The callback captures the text by value and not the controller, so it may arrive after the
    // controller is gone.
    m_audio->preloadAhead({text, QStringLiteral("ru")}, [text](bool cached) {
        log(u"预加载下一题音频" + (cached ? u"成功: "_qs : u"失败: "_qs) + text);
    });
}

// --- answers ---------------------------------------------------------------

void ListeningTrainingController::startAnswerTimer()
{
    m_questionStartMs = Clock::current().nowMs();
}

int ListeningTrainingController::answerTimeSeconds() const
{
    if (!m_questionStartMs)
        return 0;
    // The clamp covers a clock set back during the question. Division drops the rest, so 2999 ms
    // counts as 2 seconds.
    return int(std::max<qint64>(0, Clock::current().nowMs() - *m_questionStartMs) / 1000);
}

// An answered question is refused until a retry or the next question clears the flag, so one
// attempt is not recorded twice. A blank answer only warns and records nothing.
void ListeningTrainingController::submitAnswer()
{
    if (!m_currentQuestion || !m_currentSession || isAnswered())
        return;
    const QString answer = currentAnswer().trimmed();
    if (answer.isEmpty()) {
        ToastUtils::showWarning(QStringLiteral("请输入答案"));
        return;
    }
    log(u"提交答案: " + answer);
    record(answer);
}

// Shared by submitting and skipping, so the answer may be empty. Without a service nothing has
// changed yet, and the learner can submit again.
void ListeningTrainingController::record(const QString &answer)
{
    ListeningTrainingService *judge = service();
    if (!judge) {
        ToastUtils::showError(QStringLiteral("提交答案失败"));
        return;
    }
    const ListeningQuestion question = *m_currentQuestion;
    const ListeningAnswer recorded =
        judge->recordAnswer(question.id, answer, question.text, answerTimeSeconds(), playCount());
    // The answer is in the session before m_run and the page's flags change, so whoever reacts to
    // the flags finds it there.
    setCurrentSession(judge->updateSessionProgress(*m_currentSession, recorded));
    m_run.answer(recorded.status == ListeningAnswerStatus::correct);
    setAnswerStatus(recorded.status);
    setIsAnswered(m_run.answered());
    if (recorded.status == ListeningAnswerStatus::incorrect)
        ToastUtils::showError(u"正确答案: " + question.text, QStringLiteral("答案错误"));
    else
        // An answer accepted after the judge's normalisation may be far longer
        // than the text, which would read below 0.
        ToastUtils::showSuccess(u"准确率: " + listeningPercent(std::max(0.0, recorded.accuracy())), QStringLiteral("回答正确！"));
}

// The earlier answer stays in the session and the new one is appended after it. The time starts
// afresh, but the play count carries on, so the next record includes the plays heard before the
// retry.
void ListeningTrainingController::retryAnswer()
{
    if (!canRetry())
        return;
    log(QStringLiteral("重试当前题目"));
    m_run.retry();
    setIsAnswered(m_run.answered());
    setAnswerStatus(std::nullopt);
    setCurrentAnswer(QString());
    Q_EMIT answerFocusRequested();
    startAnswerTimer();
}

void ListeningTrainingController::skipCurrentQuestion()
{
    if (!m_currentSession)
        return;
    log(QStringLiteral("跳过当前题目"));
    // An unanswered question is recorded with an empty answer, so it weighs on the accuracy and
    // its correct text is shown. One already answered gets no second record.
    if (!isAnswered() && m_currentQuestion) {
        setCurrentAnswer(QString());
        record(QString());
    }
    nextQuestion();
}

void ListeningTrainingController::nextQuestion()
{
    if (!m_currentSession)
        return;
    // Past the end each "下一题" opens the summary again.
    const int next = m_run.next() ? m_run.index() : currentQuestionIndex() + 1;
    setCurrentQuestionIndex(next);
    const int total = int(m_currentSession->questions.size());
    // With 10 questions and index 9, a false m_run.next() gives 10, which ends the training;
    // another press gives 11 and ends here too.
    if (next >= total) {
        finishTraining();
        return;
    }
    showQuestion(next);
    // Runs after the index has moved, so it fetches the question following the one now shown.
    preloadNextAudio();
    log(u"下一题: " + QString::number(next + 1) + u'/' + QString::number(total));
}

void ListeningTrainingController::clearAnswer()
{
    setCurrentAnswer(QString());
    Q_EMIT answerFocusRequested();
}

void ListeningTrainingController::toggleInputMode()
{
    setInputMode(isSelectionMode() ? ListeningInputMode::keyboard : ListeningInputMode::selection);
    log(u"输入方式: " + Listening::text(inputMode()));
}

void ListeningTrainingController::toggleWordDetails()
{
    setShowWordDetails(!showWordDetails());
}

// --- the end ---------------------------------------------------------------

void ListeningTrainingController::finishTraining()
{
    // The flag keeps a repeated press from stacking a second dialog while one is open.
    if (!m_currentSession || m_summaryOpen)
        return;
    log(u"训练完成: " + m_currentSession->toString());
    const QCoro::Task<> summing = runSummary();
    Q_UNUSED(summing)
}

QCoro::Task<> ListeningTrainingController::runSummary()
{
    m_summaryOpen = true;
    const ListeningSummary summary = ListeningSummary::of(*m_currentSession);
    // A replacement supplied in m_parts takes the place of the real dialog, as leaveTraining does
    // below for the navigation.
    const auto show = m_parts.showSummary ? m_parts.showSummary : &showSummaryDialog;
    QPointer self = this;
    const ListeningSummaryChoice choice = co_await show(summary);
    if (!self || m_isDisposed)
        co_return;
    // Cleared before the choice is acted on. A dismissed dialog matches neither branch, so the
    // session stays and the summary can be opened again.
    m_summaryOpen = false;
    if (choice == ListeningSummaryChoice::restart) {
        resetTraining();
    } else if (choice == ListeningSummaryChoice::done) {
        // The finished session stays for the start page.
        if (m_parts.leaveTraining)
            m_parts.leaveTraining();
        else
            leaveTrainingPage();
    }
}

// Drops the session and the question but leaves the chosen word book, so runStart can be called
// again. m_run is not touched here; startFirstQuestion restarts it.
void ListeningTrainingController::resetTraining()
{
    log(QStringLiteral("重新开始"));
    setCurrentSession(std::nullopt);
    setCurrentQuestion(std::nullopt);
    resetQuestionState();
}
