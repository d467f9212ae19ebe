/*
 * Holds the answer state of the question on screen: selectAnswer stores a pick, checkAnswer judges
 * and records it, and the sentence service may then run an exercise. State changes go out through
 * one changed signal, which also relays the sentence service's. Leaving a question takes a new
 * ticket or drops the current one, so a completion callback of that question finds its own stale.
 * The recorded answers sit in the data service, which both save methods ask to send them.
 */
#include "traditional_learning_answers.h"

#include "framework/clock.h"
#include "logging/log_utils.h"
#include "modules/traditional_learning/traditional_learning_data_service.h"
#include "modules/traditional_learning/traditional_learning_sentence_service.h"

#include <utility>

namespace {
// The session's lines keep the page's tag.
const QString traditionalLearningAnswersTag = QStringLiteral("TraditionalLearningController");
void traditionalLearningAnswersLog(const QString &message)
{
    LogUtils::printLog(traditionalLearningAnswersTag, message);
}
} // namespace

// The sentence service is a child of this object and is destroyed with it; the data service is
// only pointed at, not owned.
TraditionalLearningAnswers::TraditionalLearningAnswers(TraditionalLearningDataService *data,
    std::shared_ptr<SpeechPort> speech, std::optional<QString> bookId, QObject *parent)
    : QObject(parent),
      m_data(data),
      m_sentence(new TraditionalLearningSentenceService(std::move(speech), this)),
      m_bookId(std::move(bookId))
{
    connect(m_sentence, &TraditionalLearningSentenceService::changed, this, &TraditionalLearningAnswers::changed);
}

bool TraditionalLearningAnswers::showSentenceReconstruction() const
{
    return m_sentence->showSentenceReconstruction();
}

std::optional<SentenceReconstructionData> TraditionalLearningAnswers::currentSentenceData() const
{
    return m_sentence->currentSentenceData();
}

void TraditionalLearningAnswers::setSelectedIndex(std::optional<int> index)
{
    // std::exchange stores the new value and returns the old one, so the signal goes out only on a
    // real change. Going from no pick to index 0 is one, since an empty optional differs from 0.
    if (std::exchange(m_selectedIndex, index) != index)
        Q_EMIT changed();
}

void TraditionalLearningAnswers::setCorrectIndex(std::optional<int> index)
{
    if (std::exchange(m_correctIndex, index) != index)
        Q_EMIT changed();
}

void TraditionalLearningAnswers::setIsAnswered(bool answered)
{
    if (std::exchange(m_isAnswered, answered) != answered)
        Q_EMIT changed();
}

void TraditionalLearningAnswers::selectAnswer(int index)
{
    if (m_isAnswered)
        return;
    setSelectedIndex(index);
}

void TraditionalLearningAnswers::checkAnswer(
    const std::optional<LearningQuestion> &question, const std::optional<LearningWordData> &word)
{
    if (m_isAnswered || !m_selectedIndex || !question)
        return;
    const int correct = question->correctIndex();
    // Outlives clear(), which leaves it alone, so the exercise's callbacks can still look up the
    // correct index.
    m_judged = question;
    // Set before the answered flag, so a listener that sees isAnswered true already finds the
    // correct index.
    setCorrectIndex(correct);
    setIsAnswered(true);
    m_data->recordAnswerResult(question->wordId, *m_selectedIndex == correct);
    if (word && TraditionalLearningDataService::isSpellingStageEnabled()
        && m_sentence->startSentenceReconstruction(*word)) {
        traditionalLearningAnswersLog(QStringLiteral("开始句子重组练习"));
        return;
    }
    traditionalLearningAnswersLog(QStringLiteral("跳过句子重组，直接显示结果"));
}

void TraditionalLearningAnswers::ensureAnswerState(const std::optional<LearningQuestion> &question)
{
    if (!m_selectedIndex)
        setSelectedIndex(-1);
    if (!m_correctIndex) {
        const int correct = question ? question->correctIndex() : -1;
        setCorrectIndex(correct < 0 ? 0 : correct);
    }
}

void TraditionalLearningAnswers::onSentenceReconstructionCompleted(const SentenceReconstructionResult &result)
{
    const NewestWins::Ticket generation = m_generation.current();
    m_sentence->onSentenceReconstructionCompleted(result, [this, generation] {
        if (m_generation.isCurrent(generation))
            ensureAnswerState(m_judged);
    });
}

void TraditionalLearningAnswers::skipSentenceReconstruction()
{
    m_sentence->skipSentenceReconstruction([this] { ensureAnswerState(m_judged); });
}

void TraditionalLearningAnswers::playSentenceAudio()
{
    m_sentence->playSentenceAudio();
}

void TraditionalLearningAnswers::clear()
{
    setSelectedIndex(std::nullopt);
    setCorrectIndex(std::nullopt);
    setIsAnswered(false);
    m_sentence->close();
}

void TraditionalLearningAnswers::reset()
{
    m_generation.drop();
    clear();
}

void TraditionalLearningAnswers::resetLater()
{
    // The new ticket makes older ones stale at once, not after the delay. With two calls 50 ms
    // apart, the first timer fires and does nothing, and only the second clears.
    const NewestWins::Ticket generation = m_generation.next();
    Timers::after(stateResetMs, this, [this, generation] {
        if (m_generation.isCurrent(generation))
            clear();
    });
}

QCoro::Task<> TraditionalLearningAnswers::saveLearningRecords()
{
    // Both locals live in the coroutine frame, so nothing here reads this object again once the
    // save has suspended.
    TraditionalLearningDataService *data = m_data;
    const std::optional<QString> book = m_bookId;
    co_await data->saveLearningRecords(book);
}

void TraditionalLearningAnswers::saveOnLeaving()
{
    // The save goes to the app-wide owner and finishes without this page.
    if (!m_data->answeredWordIds().isEmpty() && !m_data->isPracticeReview()) {
        traditionalLearningAnswersLog(QStringLiteral("页面退出时保存学习记录"));
        m_data->saveLearningRecords(m_bookId);
    } else if (m_data->isPracticeReview()) {
        traditionalLearningAnswersLog(QStringLiteral("练习复习模式：跳过保存学习记录（页面退出）"));
    }
}

void TraditionalLearningAnswers::dispose()
{
    m_generation.drop();
    m_sentence->dispose();
}
