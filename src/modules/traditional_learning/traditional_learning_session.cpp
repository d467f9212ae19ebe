/*
 * Leads the learner through a batch of questions, from loading it to the completion page. A load
 * ends in finishLoad(), which either fills the questions or sets the reason for having none; the
 * next, previous and slash steps then move the index or shrink the list. Many steps wait for
 * sound, the network or a timer, and the session may be gone or have moved on by then. So they
 * check a QPointer after the wait, and tickets from separate counters for loads, questions and the
 * completion page tell whether the result still matters.
 */
#include "traditional_learning_session.h"

#include "domain/learning/learning_goal_service.h"
#include "domain/learning/learning_slash.h"
#include "domain/learning/vocabulary_api.h"
#include "domain/statistics/milestone_checker.h"
#include "framework/clock.h"
#include "logging/log_utils.h"
#include "modules/traditional_learning/traditional_learning_answers.h"
#include "modules/traditional_learning/traditional_learning_audio_scheduling.h"
#include "modules/traditional_learning/traditional_learning_audio_service.h"
#include "modules/traditional_learning/traditional_learning_data_service.h"
#include "widgets/toast_utils.h"

namespace {
// The session's lines keep the page's tag.
const QString traditionalLearningSessionTag = QStringLiteral("TraditionalLearningController");
void traditionalLearningSessionLog(const QString &message)
{
    LogUtils::printLog(traditionalLearningSessionTag, message);
}
} // namespace

// The goal given here is only a first value: start() reads it again, and setQuestions() replaces
// it with the number of questions.
TraditionalLearningSession::TraditionalLearningSession(
    std::optional<QString> bookId, int dailyGoal, Parts parts, QObject *parent)
    : QObject(parent),
      m_data(parts.data),
      m_answers(parts.answers),
      m_audio(parts.audio),
      m_switches(parts.switches),
      m_bookId(std::move(bookId)),
      m_learningGoal(dailyGoal)
{ }

// Returns a copy, so a coroutine can keep the question across a wait even if the list changes. It
// is empty before the first load and for an index out of range.
std::optional<LearningQuestion> TraditionalLearningSession::currentQuestion() const
{
    if (currentIndex() < 0 || currentIndex() >= m_questions.size())
        return std::nullopt;
    return m_questions.at(currentIndex());
}

std::optional<LearningWordData> TraditionalLearningSession::currentWord() const
{
    return m_data->getCurrentWordData(currentIndex());
}

void TraditionalLearningSession::setEmptyReason(std::optional<LearningEmptyReason> reason)
{
    if (m_emptyReason == reason)
        return;
    m_emptyReason = reason;
    Q_EMIT emptyReasonChanged();
}

// The goal follows what was really built: if 20 words were asked for and 13 questions came out, it
// becomes 13. It is set before the signal so that listeners read the new value.
void TraditionalLearningSession::setQuestions(QList<LearningQuestion> questions)
{
    m_questions = std::move(questions);
    m_learningGoal = int(m_questions.size());
    Q_EMIT questionsChanged();
}

void TraditionalLearningSession::start()
{
    m_data->clearAllData();
    m_data->setIsPracticeReview(false);
    m_learningGoal = m_data->isReviewMode() ? reviewGoal : LearningGoalService::getDailyGoal();
    if (!m_bookId) {
        traditionalLearningSessionLog(QStringLiteral("词书ID为空，无法加载学习内容"));
        return;
    }
    loadLearningWords();
}

void TraditionalLearningSession::loadLearningWords()
{
    if (loading())
        return;
    setLoading(true);
    setEmptyReason(std::nullopt);
    const NewestWins::Ticket generation = m_loadGeneration.next();
    // The time-out does not cancel the request; its late answer is dropped.
    m_loadTimeout = Timers::after(loadTimeoutMs, this, [this, generation] { finishLoad(generation, false); });
    // The task is not awaited; a QCoro coroutine starts at once and goes on after its task is
    // dropped. It may even finish inside this call, so the timer must exist already for
    // finishLoad() to stop it.
    runLoad(this, m_data, m_bookId, m_learningGoal, generation);
}

// Works only through its arguments, which live in the coroutine's frame, so the session may be
// destroyed while the request runs.
QCoro::Task<> TraditionalLearningSession::runLoad(QPointer<TraditionalLearningSession> self,
    QPointer<TraditionalLearningDataService> data, std::optional<QString> bookId, int goal, NewestWins::Ticket generation)
{
    const bool loaded = co_await data->loadLearningWords(bookId, goal);
    if (self)
        self->finishLoad(generation, loaded);
}

// Called by both the answer and the time-out, and the first one wins. After a time-out loading()
// is false, so the late answer stops here though its ticket is still current. If a new load has
// begun by then, loading() is true again but the old ticket is stale.
void TraditionalLearningSession::finishLoad(NewestWins::Ticket generation, bool loaded)
{
    if (!m_loadGeneration.isCurrent(generation) || !loading())
        return;
    if (m_loadTimeout)
        m_loadTimeout->stop();
    // The questions must be set before the first one is played, since autoPlayFirstQuestion()
    // reads them. On failure the first flag that is set gives the reason; a time-out with no flag
    // set ends as unknown.
    if (loaded) {
        setEmptyReason(std::nullopt);
        setQuestions(m_data->convertWordsToQuestions());
        m_audio->preloadFirstWords(m_data->learningWords());
        autoPlayFirstQuestion();
    } else if (m_data->isDailyGoalCompleted()) {
        setEmptyReason(LearningEmptyReason::dailyGoalCompleted);
    } else if (m_data->hasNoReviewContent()) {
        setEmptyReason(LearningEmptyReason::noReviewContent);
    } else if (m_data->hasNoLearningContent()) {
        setEmptyReason(LearningEmptyReason::noLearningContent);
    } else {
        setEmptyReason(LearningEmptyReason::unknown);
    }
    setLoading(false);
}

void TraditionalLearningSession::handleNextFromResult()
{
    if (isProcessingNext()) {
        traditionalLearningSessionLog(QStringLiteral("结果页下一步：正在处理中，忽略重复点击"));
        return;
    }
    // Each tap restarts the wait, so several quick taps lead to one step.
    if (m_nextStepTimer)
        m_nextStepTimer->stop();
    m_nextStepTimer = Timers::after(nextStepMs, this, [this] { runNextStep(); });
}

void TraditionalLearningSession::runNextStep()
{
    if (isProcessingNext())
        return;
    setIsProcessingNext(true);
    // With ten questions, index 8 moves on and index 9 finishes. The size is signed, so an empty
    // list gives -1 and finishes too, instead of wrapping round to a huge number.
    if (currentIndex() < m_questions.size() - 1)
        nextQuestion();
    else
        finishLastQuestion();
    // The flag is released by time, not when the step is done. A save that takes longer is covered
    // by savingRecords() in finishLastQuestion().
    Timers::after(nextStepMs, this, [this] { setIsProcessingNext(false); });
}

QCoro::Task<> TraditionalLearningSession::finishLastQuestion()
{
    QPointer self = this;
    const NewestWins::Ticket generation = m_questionGeneration.current();
    TraditionalLearningAnswers *answers = m_answers;
    // Another tap on "下一步" meanwhile must not open the completion early.
    if (savingRecords())
        co_return;
    setSavingRecords(true);
    co_await answers->saveLearningRecords();
    if (!self)
        co_return;
    // Released before the ticket is checked, so that going back during the save doesn't leave the
    // flag set and block the next finish.
    setSavingRecords(false);
    // The learner went back while the answers were sent.
    if (m_questionGeneration.isCurrent(generation))
        displayCompletionPage();
}

QCoro::Task<> TraditionalLearningSession::nextQuestion()
{
    // Runs ahead of the guard below, so a tap that is then ignored still reaches the detection.
    if (m_switches->detectFastSwitch())
        m_switches->markFastSwitchingStart();
    if (m_switches->isProcessing()) {
        traditionalLearningSessionLog(QStringLiteral("正在处理下一题，跳过重复操作"));
        co_return;
    }
    m_switches->markProcessingStart();
    QPointer self = this;
    TraditionalLearningAudioService *audio = m_audio;
    co_await audio->stopAudio();
    co_await Timers::sleep(50);
    if (!self)
        co_return;
    // From here on, waits begun for the previous question are stale and can neither play its word
    // nor open the completion page.
    m_questionGeneration.drop();
    m_answers->resetLater();
    // The index is read again because it may have changed during the waits. While the learner
    // switches fast, speaking is left to the debounce timer, which gets the present index and a
    // way to read the later one.
    if (currentIndex() < m_questions.size() - 1) {
        setCurrentIndex(currentIndex() + 1);
        if (m_switches->isFastSwitching())
            m_switches->setDebounceTimer(
                [this] { return currentIndex(); }, [this] { speakShownQuestion(); }, currentIndex());
        else
            speakShownQuestion();
    } else {
        completeLearning();
    }
    m_switches->markProcessingEnd();
}

QCoro::Task<> TraditionalLearningSession::previousQuestion()
{
    if (currentIndex() < 1) {
        ToastUtils::showInfo(QStringLiteral("已经是第一题了"));
        co_return;
    }
    QPointer self = this;
    TraditionalLearningAudioService *audio = m_audio;
    co_await audio->stopAudio();
    co_await Timers::sleep(50);
    // Checked a second time because two quick taps at index 1 both pass the first check. The first
    // tap sets 0, and without this the second would go on to -1.
    if (!self || currentIndex() < 1)
        co_return;
    m_questionGeneration.drop();
    m_answers->reset();
    setCurrentIndex(currentIndex() - 1);
    // Taken after the drop and the move, so it stands for the question now shown. If the learner
    // moves on during the preload, this word is not played.
    const NewestWins::Ticket generation = m_questionGeneration.current();
    const std::optional<LearningWordData> word = currentWord();
    if (!word)
        co_return;
    co_await audio->preloadFirstWordImmediately(*word);
    if (!self || !m_questionGeneration.isCurrent(generation))
        co_return;
    if (const std::optional<LearningQuestion> question = currentQuestion())
        m_audio->autoPlayWord(question->word, question->language);
}

QCoro::Task<> TraditionalLearningSession::slashCurrentWord()
{
    // The button does nothing without questions or once the run is over.
    if (m_questions.isEmpty() || showCompletion())
        co_return;
    if (!m_bookId) {
        ToastUtils::showError(QStringLiteral("词书ID为空，无法斩词"));
        co_return;
    }
    const std::optional<LearningQuestion> question = currentQuestion();
    if (!question) {
        ToastUtils::showInfo(QStringLiteral("当前没有单词可斩"));
        co_return;
    }
    QPointer self = this;
    const std::optional<bool> confirmed = co_await LearningSlash::askWithDialog(question->word);
    // Both an empty answer and false end here. Nothing is removed locally until the request has
    // succeeded as well.
    if (!self || confirmed != true)
        co_return;
    // Named before the call: GCC 12 may free a temporary of a co_await's arguments twice.
    const VocabularyApi api;
    const QString book = *m_bookId;
    const QString mode = QStringLiteral("traditional");
    const QString wordId = question->wordId;
    const bool slashed = co_await LearningSlash::send(api, book, mode, wordId);
    if (!self || !slashed)
        co_return;
    // Looked up by value, because the list may have changed during the dialog and the request, and
    // an index remembered from before could hit another question.
    const qsizetype at = m_questions.indexOf(*question, 0);
    if (at < 0)
        co_return;
    // The question and its word both go before the signal, so listeners never see the two lists
    // out of step.
    m_questions.removeAt(at);
    m_learningGoal = int(m_questions.size());
    m_data->removeWord(question->wordId);
    Q_EMIT questionsChanged();
    const int n = int(m_questions.size());
    if (n == 0) {
        completeLearning();
        co_return;
    }
    // Only the last place needs a new index: with ten questions and index 9, nine are left and the
    // index becomes 8. Elsewhere it stays, and the following question slides into its place, so
    // the code below resets the answer and plays the new word itself.
    if (currentIndex() >= n) {
        setCurrentIndex(n - 1);
        co_return;
    }
    const NewestWins::Ticket generation = m_questionGeneration.next();
    m_answers->resetLater();
    if (const std::optional<LearningWordData> word = currentWord()) {
        TraditionalLearningAudioService *audio = m_audio;
        co_await audio->preloadFirstWordImmediately(*word);
        if (!self || !m_questionGeneration.isCurrent(generation))
            co_return;
    }
    if (const std::optional<LearningQuestion> next = currentQuestion())
        m_audio->autoPlayWord(next->word, next->language);
}

// Doesn't wait for the save, unlike finishLastQuestion(), so the page may open while the records
// are still being sent.
void TraditionalLearningSession::completeLearning()
{
    m_answers->saveLearningRecords();
    displayCompletionPage();
}

void TraditionalLearningSession::displayCompletionPage()
{
    setShowCompletion(true);
    // A new ticket voids the check of an earlier showing, so showing the page twice in quick
    // succession checks milestones once. A restart during the delay cancels the check.
    const NewestWins::Ticket generation = m_completionGeneration.next();
    Timers::after(milestoneCheckMs, this, [this, generation] {
        if (m_completionGeneration.isCurrent(generation) && showCompletion())
            MilestoneChecker::checkAndShowMilestones();
    });
}

// Reuses the words at hand and builds new questions from them; only an empty batch is loaded
// again. Dropping both tickets first keeps a pending save or milestone check of the finished round
// from acting on the new one.
QCoro::Task<> TraditionalLearningSession::restartPractice()
{
    m_data->resetForPracticeReview();
    m_questionGeneration.drop();
    m_completionGeneration.drop();
    setCurrentIndex(0);
    m_answers->reset();
    setShowCompletion(false);
    if (m_data->learningWords().isEmpty()) {
        loadLearningWords();
        co_return;
    }
    setQuestions(m_data->convertWordsToQuestions());
    m_audio->startImmediatePreloading(m_data->learningWords());
    autoPlayFirstQuestion();
}

// Looks at position 0, not at the current index, and stays silent unless both a question and its
// word exist there.
void TraditionalLearningSession::autoPlayFirstQuestion()
{
    if (m_questions.isEmpty() || !m_data->getCurrentWordData(0))
        return;
    const LearningQuestion &first = m_questions.constFirst();
    m_audio->autoPlayWord(first.word, first.language);
}

// The getters hold guarded pointers, so they may be called after the session or the data is gone
// and then give an empty question, index 0 or an empty list. They read the state when called, not
// when made.
TraditionalLearningShown TraditionalLearningSession::shown()
{
    QPointer self = this;
    QPointer<TraditionalLearningDataService> data = m_data;
    return {[self] { return self ? self->currentQuestion() : std::nullopt; },
        [self] { return self ? self->currentIndex() : 0; },
        [data] { return data ? data->learningWords() : QList<LearningWordData>(); }};
}

void TraditionalLearningSession::speakShownQuestion()
{
    m_switches->playShownQuestion(shown());
}

// The switches go first, since their debounce callbacks use this session. Stopping timers doesn't
// reach coroutines already waiting, so the tickets are dropped too: a late load answer, preload or
// save then finds itself stale even while the object still exists.
void TraditionalLearningSession::dispose()
{
    m_switches->dispose();
    if (m_nextStepTimer)
        m_nextStepTimer->stop();
    if (m_loadTimeout)
        m_loadTimeout->stop();
    m_loadGeneration.drop();
    m_questionGeneration.drop();
    m_completionGeneration.drop();
}
