// The page's face of the four-choice session: values QML reads (absent ones
// as null) and the operations its views call, each the part's own.
#include "traditional_learning_controller.h"

#include "domain/learning/learning_completion.h"
#include "domain/statistics/share_poster_service.h"
#include "framework/navigation.h"
#include "logging/log_utils.h"
#include "modules/traditional_learning/traditional_learning_answers.h"
#include "modules/traditional_learning/traditional_learning_audio_service.h"
#include "modules/traditional_learning/traditional_learning_data_service.h"
#include "modules/traditional_learning/traditional_learning_session.h"
#include "widgets/feedback/feedback_sheets.h"
#include "widgets/toast_utils.h"

namespace {
// The present value is wrapped by its own type. The empty case wraps nullptr because QML sees that
// as null, while an invalid QVariant would reach it as undefined.
template<typename T>
QVariant valueOr(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant::fromValue(nullptr);
}

QString modeName(bool review) { return review ? QStringLiteral("复习模式") : QStringLiteral("新学模式"); }
} // namespace

bool TraditionalLearningController::isReviewMode() const
{
    return m_dataService->isReviewMode();
}

QString TraditionalLearningController::view() const
{
    // The first match wins, so the order of these checks is a ranking. Loading hides a reason left
    // in the session, and an empty reason hides both completion and the questions.
    if (isLoading())
        return QStringLiteral("loading");
    if (m_session->emptyReason())
        return QStringLiteral("empty");
    if (m_session->showCompletion())
        return QStringLiteral("completion");
    // Both the words and the questions built from them must be there before a question can be
    // shown. Completion is tested earlier, so a finished run does not fall back to this state.
    if (m_dataService->learningWords().isEmpty() || m_session->questions().isEmpty())
        return QStringLiteral("preparing");
    // The flag alone is not enough: without sentence data the page falls through to the result or
    // the question. With both present, the exercise takes precedence over the answered state.
    if (m_answers->showSentenceReconstruction() && m_answers->currentSentenceData())
        return QStringLiteral("sentence");
    return m_answers->isAnswered() ? QStringLiteral("result") : QStringLiteral("question");
}

QString TraditionalLearningController::progressText() const
{
    const int count = int(m_session->questions().size());
    // The total is the smaller of batch and goal. With 12 questions, a goal of 10 and index 0 the
    // text is "1/10"; with a goal of 9999 it is "1/12".
    const int total = std::min(count, m_session->learningGoal());
    return QString::number(m_session->currentIndex() + 1) + u'/' + QString::number(total);
}

bool TraditionalLearningController::canGoBack() const
{
    return m_session->canGoBack();
}

QVariant TraditionalLearningController::questionValue() const
{
    const std::optional<LearningQuestion> question = m_session->currentQuestion();
    // QML gets a LearningQuestionView made from the question, not the domain object itself.
    return question ? QVariant::fromValue(LearningQuestionView::of(*question)) : QVariant::fromValue(nullptr);
}

QVariant TraditionalLearningController::selectedIndexValue() const
{
    return valueOr(m_answers->selectedIndex());
}

QVariant TraditionalLearningController::correctIndexValue() const
{
    return valueOr(m_answers->correctIndex());
}

QVariant TraditionalLearningController::sentenceDataValue() const
{
    return valueOr(m_answers->currentSentenceData());
}

QVariant TraditionalLearningController::currentWordIdValue() const
{
    return valueOr(m_currentWordId);
}

bool TraditionalLearningController::savingRecords() const
{
    return m_session->savingRecords();
}

LearningEmptyView TraditionalLearningController::emptyState() const
{
    const std::optional<LearningEmptyReason> reason = m_session->emptyReason();
    // Without a reason QML still gets a default-built value rather than null, so bindings to its
    // fields keep an object to read. The view() method shows the empty state only when a reason is
    // set.
    return reason ? LearningEmptyView::of(*reason) : LearningEmptyView();
}

void TraditionalLearningController::selectAnswer(int index)
{
    m_answers->selectAnswer(index);
}

void TraditionalLearningController::checkAnswer()
{
    // The session knows the position and the answers part knows the choice, so the question and
    // word are read here at the moment of the call. Both are passed on as optionals and may be
    // empty.
    m_answers->checkAnswer(m_session->currentQuestion(), m_session->currentWord());
}

// QmlTask wraps the session's coroutine so that QML can attach a callback to its end; a plain Task
// can only be awaited from C++.
QCoro::QmlTask TraditionalLearningController::previousQuestion()
{
    return m_session->previousQuestion();
}

QCoro::QmlTask TraditionalLearningController::slashCurrentWord()
{
    return m_session->slashCurrentWord();
}

void TraditionalLearningController::playAudio()
{
    if (const std::optional<LearningQuestion> question = m_session->currentQuestion())
        m_audioService->playWordAudio(question->word, question->language);
}

void TraditionalLearningController::playExampleAudio()
{
    const std::optional<LearningWordData> word = m_session->currentWord();
    // The word and its sentence are each tested before they are dereferenced. An empty sentence is
    // treated like a missing one and asks for no audio.
    if (word && word->exampleSentence && !word->exampleSentence->isEmpty())
        m_audioService->playExampleAudio(*word->exampleSentence);
}

void TraditionalLearningController::onSentenceReconstructionCompleted(const SentenceReconstructionResult &result)
{
    m_answers->onSentenceReconstructionCompleted(result);
}

void TraditionalLearningController::skipSentenceReconstruction()
{
    m_answers->skipSentenceReconstruction();
}

void TraditionalLearningController::playSentenceAudio()
{
    m_answers->playSentenceAudio();
}

void TraditionalLearningController::handleNextFromResult()
{
    m_session->handleNextFromResult();
}

void TraditionalLearningController::resultViewShown()
{
    if (const std::optional<LearningQuestion> question = m_session->currentQuestion())
        m_audioService->autoPlayOnResultPage(question->word, question->language);
    // This stands before the early return below, so the word id is followed whether or not the
    // answer state is complete.
    startResultPageIndexListener();
    const std::optional<int> selected = m_answers->selectedIndex();
    const std::optional<int> correct = m_answers->correctIndex();
    // Both indexes are expected once a result is shown. If either is missing, both are logged and
    // the answers part is asked to settle its state from the current question.
    if (selected && correct)
        return;
    const QString tag = QStringLiteral("ResultPage");
    const auto shown = [](const std::optional<int> &value) {
        return value ? QString::number(*value) : QStringLiteral("null");
    };
    LogUtils::printLog(tag, QStringLiteral("警告：检测到null值，这不应该发生"));
    LogUtils::printLog(
        tag, QStringLiteral("selectedIndex: ") + shown(selected) + QStringLiteral(", correctIndex: ") + shown(correct));
    m_answers->ensureAnswerState(m_session->currentQuestion());
}

LearningWordDetails TraditionalLearningController::wordDetails(const QString &word) const
{
    return {m_dataService->getPronunciationFromAPI(word), m_dataService->getPartOfSpeechFromAPI(word),
        m_dataService->getExplanationFromAPI(word), m_dataService->getExampleSentenceFromAPI(word),
        m_dataService->getExampleTranslationFromAPI(word)};
}

QString TraditionalLearningController::getCurrentWordId() const
{
    // The id is looked up by position, so it holds only for the session's present index and must
    // be read again after each step.
    return m_dataService->getCurrentWordId(m_session->currentIndex());
}

void TraditionalLearningController::refreshCurrentWordId()
{
    const QString id = getCurrentWordId();
    // An empty id is stored as absent, so QML reads null instead of an empty string. The
    // comparison below keeps the signal for real changes.
    const std::optional<QString> value = id.isEmpty() ? std::nullopt : std::optional(id);
    if (value != m_currentWordId) {
        m_currentWordId = value;
        Q_EMIT currentWordIdChanged();
    }
}

void TraditionalLearningController::startResultPageIndexListener()
{
    // The earlier connection is dropped first; otherwise each showing of the result view would add
    // another one and a single step would run several handlers.
    stopResultPageIndexListener();
    m_lastResultPageIndex = m_session->currentIndex();
    // The signal reports only later changes, so the id for the present index is fetched at once.
    refreshCurrentWordId();
    m_resultPageIndexWorker = connect(m_session, &TraditionalLearningSession::currentIndexChanged, this, [this] {
        // A signal that arrives with the index already handled is ignored, which spares a second
        // lookup.
        if (m_session->currentIndex() == m_lastResultPageIndex)
            return;
        m_lastResultPageIndex = m_session->currentIndex();
        refreshCurrentWordId();
    });
}

void TraditionalLearningController::stopResultPageIndexListener()
{
    // Before the first start the handle is empty, and disconnecting an empty handle does nothing.
    // Resetting it afterwards makes a repeated stop harmless too.
    disconnect(m_resultPageIndexWorker);
    m_resultPageIndexWorker = {};
}

LearningCompletionFigures TraditionalLearningController::completionFigures() const
{
    // The statistics are asked for with the session's goal, while the question count comes from
    // the session itself.
    return LearningCompletionFigures::from(
        m_dataService->getLearningStatistics(m_session->learningGoal()), int(m_session->questions().size()));
}

void TraditionalLearningController::finishFromCompletion()
{
    // Saving is requested before the modes part, so both ways out include it and it precedes any
    // navigation.
    m_answers->saveLearningRecords();
    Navigation &navigation = Navigation::instance();
    // A review leaves without marking the learning completed; only a run in the other mode reaches
    // markCompleted.
    if (isReviewMode()) {
        if (navigation.canPop())
            navigation.back();
        return;
    }
    LearningCompletion::markCompleted();
    navigation.back();
}

QCoro::QmlTask TraditionalLearningController::restartPractice()
{
    return m_session->restartPractice();
}

QCoro::QmlTask TraditionalLearningController::shareAchievement()
{
    return share();
}

QCoro::Task<> TraditionalLearningController::share()
{
    // Everything taken from the controller is copied before the await. After it the coroutine
    // touches only its locals, so it can resume even if the page and this object are gone.
    const LearningCompletionFigures figures = completionFigures();
    const bool review = isReviewMode();
    const QString title = QStringLiteral("俄语学习成就");
    // The root scope is held weakly, and the failure message is shown only if it still exists when
    // sharing ends.
    const QPointer<QObject> root = Navigation::instance().rootScope();
    const ShareOutcome shared = co_await SharePosterService::shareLearningPoster(title, figures.totalWords,
        figures.correctCount, figures.accuracy, review);
    if (root && !shared)
        ToastUtils::showError(QStringLiteral("分享失败，请稍后重试"));
}

void TraditionalLearningController::backAndSaveRecords()
{
    m_answers->saveLearningRecords();
    Navigation::instance().back();
}

void TraditionalLearningController::reportQuestion() const
{
    const std::optional<LearningQuestion> question = m_session->currentQuestion();
    if (!question)
        return;
    const int correct = question->correctIndex();
    // A negative index means that no option is marked correct; the feedback then carries an empty
    // meaning instead of reading outside the list.
    const QString meaning = correct >= 0 ? question->options.at(correct).text : QString();
    const FeedbackInfo extra{{QStringLiteral("学习模式"), modeName(isReviewMode())},
                             {QStringLiteral("问题"), question->prompt},
                             {QStringLiteral("单词语言"), question->language}};
    WordFeedbackUtils::showWordFeedbackDialog(extra, meaning, question->word);
}

void TraditionalLearningController::reportResult() const
{
    const std::optional<LearningQuestion> question = m_session->currentQuestion();
    if (!question)
        return;
    // Here the index comes from the answers part, not from the question. An absent one counts as
    // 0, so the upper bound below is needed as well: with an empty option list, 0 is already out
    // of range and the meaning stays empty.
    const int correct = m_answers->correctIndex().value_or(0);
    const QString meaning
        = correct >= 0 && correct < question->options.size() ? question->options.at(correct).text : QString();
    // Details the data service lacks become empty strings, so the report keeps the same four
    // entries for each word.
    const FeedbackInfo extra {{QStringLiteral("学习模式"), modeName(isReviewMode())},
        {QStringLiteral("词性"), m_dataService->getPartOfSpeechFromAPI(question->word).value_or(QString())},
        {QStringLiteral("当前进度"), progressText()},
        {QStringLiteral("例句"), m_dataService->getExampleSentenceFromAPI(question->word).value_or(QString())}};
    WordFeedbackUtils::showWordFeedbackDialog(
        extra, meaning, question->word, m_dataService->getPronunciationFromAPI(question->word).value_or(QString()));
}
