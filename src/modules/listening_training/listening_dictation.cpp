/*
 * Carries a dictation from its first question to the summary. begin() stores the session and shows
 * the first question; submit() and skip() both have an answer judged through record(); next()
 * moves on until the index reaches the question count, where runSummary() takes over. The service
 * returns an updated session for each answer, which replaces the stored one whole, while m_run
 * keeps the place and the answered flag. The private setters near the end write the state and send
 * the signals, so the order in which they are called is the order in which listeners see a change.
 */
#include "listening_dictation.h"

#include "framework/clock.h"
#include "framework/navigation.h"
#include "modules/listening_training/listening_audio.h"
#include "modules/listening_training/listening_training_service.h"
#include "widgets/toast_utils.h"

#include <QUrl>
#include <QVariantMap>

namespace {
const QUrl listeningSummaryDialog(QStringLiteral("qrc:/qt/qml/Queyan/ListeningTraining/ListeningSummaryDialog.qml"));

QString listeningPercent(double ratio)
{
    // One decimal, so a ratio of 0.856 reads "85.6%".
    return QString::number(ratio * 100, 'f', 1) + u'%';
}

QCoro::Task<ListeningSummaryChoice> showSummaryDialog(ListeningSummary summary)
{
    Navigation &navigation = Navigation::instance();
    // Without a window nothing can be asked, and the dismissed result leaves the session as it is.
    if (!navigation.hasWindow())
        co_return ListeningSummaryChoice::dismissed;
    const QVariantMap properties{{QStringLiteral("lines"), summary.lines()}};
    // Only its two buttons close it.
    DialogOptions options;
    options.barrierDismissible = false;
    const QVariant result = co_await navigation.showDialog(listeningSummaryDialog, properties, options);
    // A dialog closed without a result gives an empty string, which matches neither button and
    // ends as dismissed.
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

// An empty callable is replaced by the default here, so the later calls need no check. The audio
// part is a child of this object and goes with it.
ListeningDictation::ListeningDictation(QPointer<ListeningTrainingService> service, std::shared_ptr<SpeechPort> speech,
                                       SummaryShow showSummary, std::function<void()> leaveTraining,
                                       QObject *parent)
    : QObject(parent),
      m_service(std::move(service)),
      m_showSummary(showSummary ? std::move(showSummary) : SummaryShow(&showSummaryDialog)),
      m_leaveTraining(leaveTraining ? std::move(leaveTraining) : std::function<void()>(&leaveTrainingPage)),
      m_audio(new ListeningAudio(std::move(speech), this))
{
    // A play counts when the audio reports it, not when play() asks for it.
    connect(m_audio, &ListeningAudio::played, this, [this] {
        setPlayCount(m_playCount + 1);
        Listening::log(u"播放次数: " + QString::number(m_playCount));
    });
}

// --- the session ----------------------------------------------------------

void ListeningDictation::begin(ListeningTrainingSession session)
{
    // The session comes first because showQuestion() reads its questions. It must hold at least
    // one, since at() needs an index within the list.
    setSession(std::move(session));
    Listening::log(u"开始训练: " + m_session->toString());
    m_run.restart(int(m_session->questions.size()));
    showQuestion(m_run.index());
    m_audio->preloadStart(m_session->questions);
}

// --- each question ---------------------------------------------------------

void ListeningDictation::showQuestion(int index)
{
    // The new question is in place before resetQuestion() asks for the focus, so whoever reacts to
    // that request already reads the new one.
    setQuestion(index, m_session->questions.at(index));
    resetQuestion();
    m_questionStartMs = Clock::current().nowMs();
    m_audio->autoPlay([this] { play(false); });
}

void ListeningDictation::resetQuestion()
{
    // What was on its way for the question before is not this one's.
    m_audio->cancel();
    setAnswer(QString());
    setPlayCount(0);
    setVerdict(std::nullopt, false);
    Q_EMIT focusRequested();
}

void ListeningDictation::play(bool wantedRepeat)
{
    if (!m_question || m_closed)
        return;
    m_audio->play(m_question->text, wantedRepeat);
}

int ListeningDictation::answerSeconds() const
{
    if (!m_questionStartMs)
        return 0;
    // Whole seconds, rounded down: 2999 ms gives 2. A start that lies after the present reading
    // gives 0 instead of a negative time.
    return int(std::max<qint64>(0, Clock::current().nowMs() - *m_questionStartMs) / 1000);
}

// --- answers ---------------------------------------------------------------

void ListeningDictation::submit()
{
    // An answered question takes no second answer until retry() has lowered the flag.
    if (!m_question || !m_session || m_answered)
        return;
    const QString answer = m_answer.trimmed();
    if (answer.isEmpty()) {
        ToastUtils::showWarning(QStringLiteral("请输入答案"));
        return;
    }
    Listening::log(u"提交答案: " + answer);
    record(answer);
}

void ListeningDictation::record(const QString &answer)
{
    // Without the service nothing is recorded and the question stays unanswered. Callers have
    // already checked that a session and a question exist.
    ListeningTrainingService *judge = m_service;
    if (!judge) {
        ToastUtils::showError(QStringLiteral("提交答案失败"));
        return;
    }
    // A copy, because the signals sent below could lead to another question before the toast reads
    // the text.
    const ListeningQuestion question = *m_question;
    const ListeningAnswer recorded =
        judge->recordAnswer(question.id, answer, question.text, answerSeconds(), m_playCount);
    setSession(judge->updateSessionProgress(*m_session, recorded));
    // The run takes the answer before setVerdict() reads its answered flag.
    m_run.answer(recorded.status == ListeningAnswerStatus::correct);
    setVerdict(recorded.status, m_run.answered());
    if (recorded.status == ListeningAnswerStatus::incorrect)
        ToastUtils::showError(u"正确答案: " + question.text, QStringLiteral("答案错误"));
    else
        // An answer accepted after the judge's normalisation may be far longer
        // than the text, which would read below 0.
        ToastUtils::showSuccess(u"准确率: " + listeningPercent(std::max(0.0, recorded.accuracy())),
                                QStringLiteral("回答正确！"));
}

void ListeningDictation::retry()
{
    if (!canRetry())
        return;
    Listening::log(QStringLiteral("重试当前题目"));
    // The question and its play count stay, so plays before the retry are part of the count
    // recorded with the next answer. Only the verdict, the text and the timing start afresh.
    m_run.retry();
    setVerdict(std::nullopt, m_run.answered());
    setAnswer(QString());
    Q_EMIT focusRequested();
    m_questionStartMs = Clock::current().nowMs();
}

void ListeningDictation::skip()
{
    if (!m_session)
        return;
    Listening::log(QStringLiteral("跳过当前题目"));
    // An unanswered question is recorded with an empty answer, so a skip also passes through the
    // judge. One already answered is only left behind.
    if (!m_answered && m_question) {
        setAnswer(QString());
        record(QString());
    }
    next();
}

void ListeningDictation::next()
{
    if (!m_session)
        return;
    // Past the end each "下一题" opens the summary again.
    const int next = m_run.next() ? m_run.index() : m_questionIndex + 1;
    const int total = int(m_session->questions.size());
    if (next >= total) {
        // The last question stays set while the index moves past the end, so isTraining() remains
        // true and only the index tells that the session is finished.
        setQuestion(next, m_question);
        if (!m_summaryOpen) {
            Listening::log(u"训练完成: " + m_session->toString());
            // A QCoro task starts at once and runs on after its Task object is gone, so
            // m_summaryOpen is already set when this call returns and a second press opens no
            // second dialog.
            const QCoro::Task<> summing = runSummary();
            Q_UNUSED(summing)
        }
        return;
    }
    showQuestion(next);
    // Fetches one question ahead; on the last one there is nothing left to fetch.
    if (next + 1 < total)
        m_audio->preloadNext(m_session->questions.at(next + 1).text);
    Listening::log(u"下一题: " + QString::number(next + 1) + u'/' + QString::number(total));
}

void ListeningDictation::clearAnswer()
{
    setAnswer(QString());
    Q_EMIT focusRequested();
}

void ListeningDictation::toggleInputMode()
{
    m_inputMode = m_inputMode == ListeningInputMode::selection ? ListeningInputMode::keyboard
                                                              : ListeningInputMode::selection;
    Q_EMIT inputModeChanged();
    Listening::log(u"输入方式: " + Listening::text(m_inputMode));
}

void ListeningDictation::toggleWordDetails()
{
    m_showWordDetails = !m_showWordDetails;
    Q_EMIT showWordDetailsChanged();
}

// --- the end ---------------------------------------------------------------

QCoro::Task<> ListeningDictation::runSummary()
{
    m_summaryOpen = true;
    const ListeningSummary summary = ListeningSummary::of(*m_session);
    // A local copy keeps the callable alive for as long as its coroutine runs, even if this object
    // is deleted meanwhile.
    const SummaryShow show = m_showSummary;
    QPointer self = this;
    const ListeningSummaryChoice choice = co_await show(summary);
    // The object may have gone while the dialog was open, so the pointer is tested before any
    // member is read.
    if (!self || m_closed)
        co_return;
    m_summaryOpen = false;
    if (choice == ListeningSummaryChoice::restart) {
        Listening::log(QStringLiteral("重新开始"));
        // No new session begins here: dropping the session and the question makes isTraining()
        // false. The index keeps its value.
        setSession(std::nullopt);
        setQuestion(m_questionIndex, std::nullopt);
        resetQuestion();
    } else if (choice == ListeningSummaryChoice::done) {
        // The finished session stays for the start page.
        m_leaveTraining();
    }
}

void ListeningDictation::clear()
{
    m_audio->cancel();
    setSession(std::nullopt);
    setQuestion(0, std::nullopt);
    setVerdict(std::nullopt, false);
    m_run.restart(0);
    setPlayCount(0);
    setAnswer(QString());
    if (m_showWordDetails) {
        m_showWordDetails = false;
        Q_EMIT showWordDetailsChanged();
    }
}

void ListeningDictation::close()
{
    // From here play() does nothing, and a summary still open is ignored when it closes.
    m_closed = true;
    m_audio->close();
}

// --- values ----------------------------------------------------------------

void ListeningDictation::setSession(std::optional<ListeningTrainingSession> session)
{
    m_session = std::move(session);
    Q_EMIT sessionChanged();
}

void ListeningDictation::setQuestion(int index, std::optional<ListeningQuestion> question)
{
    if (m_questionIndex == index && m_question == question)
        return;
    m_questionIndex = index;
    m_question = std::move(question);
    Q_EMIT sessionChanged();
}

void ListeningDictation::setAnswer(const QString &answer)
{
    // The comparison also ends the echo when the input writes back the text it was just given.
    if (m_answer == answer)
        return;
    m_answer = answer;
    Q_EMIT answerChanged();
}

void ListeningDictation::setVerdict(std::optional<ListeningAnswerStatus> status, bool answered)
{
    if (m_status == status && m_answered == answered)
        return;
    // Taken before the fields are overwritten. Both fields are then set before either signal goes
    // out, so listeners never see a new verdict with an old flag.
    const bool answeredMoved = m_answered != answered;
    m_status = status;
    m_answered = answered;
    Q_EMIT verdictChanged();
    if (answeredMoved)
        Q_EMIT isAnsweredChanged();
}

void ListeningDictation::setPlayCount(int count)
{
    if (m_playCount == count)
        return;
    m_playCount = count;
    // The plays share the verdict's signal, so its listeners must expect it without a new verdict.
    Q_EMIT verdictChanged();
}
