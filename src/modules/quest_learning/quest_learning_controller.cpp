/*
 * Runs one quest level from its knowledge points through its test to the result. onInit takes the
 * level from the route argument and works on its own shuffled copy of the questions; m_answers
 * runs parallel to that copy, one optional text per position. Actions change the index, answer and
 * phase state first, then call showKnowledge or showQuestion, which rebuild the row models from
 * it. Scoring happens in calculateStats when showResult is reached, and a pass is reported to the
 * progress store.
 */
#include "modules/quest_learning/quest_learning_controller.h"

#include "domain/learning/quiz_run.h"
#include "framework/clock.h"
#include "logging/log_utils.h"
#include "modules/quest_learning/quest_question_text.h"
#include "modules/quest_learning/services/quest_progress_service.h"
#include "widgets/toast_utils.h"

#include <algorithm>

namespace {
const QString questLearningTag = QStringLiteral("QuestLearningController");
} // namespace

// The level stays packed in its QVariant until onInit. A null `speech` or `random` is replaced
// here, while a null `progress` is looked up later; a `random` passed in is held as a raw pointer
// and must outlive the controller.
QuestLearningController::QuestLearningController(QVariant level, std::shared_ptr<SpeechPort> speech,
                                                 QuestProgressService *progress, QRandomGenerator *random,
                                                 QObject *parent)
    : BaseController(parent), m_levelArgument(std::move(level)),
      m_speech(speech ? std::move(speech) : SpeechPort::app()), m_progress(progress),
      m_random(random ? random : QRandomGenerator::global())
{
}

void QuestLearningController::onInit()
{
    BaseController::onInit();
    const QuestLevelPtr level = m_levelArgument.value<QuestLevelPtr>();
    // The pointer is null both when no level was passed and when the variant holds another type.
    // m_level then stays null, which is why the accessors below test it.
    if (!level) {
        LogUtils::printErrorStack(QStringLiteral("关卡参数无效：缺少关卡"), {},
                                  QStringLiteral("QuestLearningController._initData"));
        return;
    }
    m_level = level;
    // The route's binding registers the store for good; without one nothing is stored.
    if (!m_progress)
        m_progress = QuestProgressService::to();
    if (m_progress)
        m_progress->markLevelAsVisited(m_level->levelId);
    // A copy, so shuffling leaves the question order of the level record, shared with the
    // catalogue, as it was.
    m_questions = m_level->questions;
    shuffleQuestions();
    resetAnswers();
    setLevelName(m_level->levelName);
    showKnowledge();
    showQuestion();
    LogUtils::printLog(questLearningTag, u"关卡初始化完成: "_qs + m_level->levelName);
}

int QuestLearningController::knowledgeCount() const
{
    return m_level ? int(m_level->knowledgePoints.size()) : 0;
}

// Returns a copy of the point, or nothing without a level or with the index out of range; the
// title, the content and the example rows all rely on this check.
std::optional<KnowledgePointModel> QuestLearningController::currentKnowledge() const
{
    if (!m_level || knowledgeIndex() < 0 || knowledgeIndex() >= m_level->knowledgePoints.size())
        return std::nullopt;
    return *m_level->knowledgePoints.at(knowledgeIndex());
}

std::optional<QuestionModel> QuestLearningController::currentQuestion() const
{
    if (questionIndex() < 0 || questionIndex() >= m_questions.size())
        return std::nullopt;
    return m_questions.at(questionIndex());
}

// Counts the point being read as done: the first of four gives 0.25. The zero count is handled
// first to avoid dividing by it.
qreal QuestLearningController::knowledgeProgress() const
{
    const int count = knowledgeCount();
    return count == 0 ? 0 : std::min<qreal>(1, qreal(knowledgeIndex() + 1) / count);
}

qreal QuestLearningController::testProgress() const
{
    return m_questions.isEmpty() ? 0 : std::min<qreal>(1, qreal(questionIndex() + 1) / m_questions.size());
}

QString QuestLearningController::knowledgeTitle() const
{
    const std::optional<KnowledgePointModel> point = currentKnowledge();
    return point ? point->title : QString();
}

QString QuestLearningController::knowledgeContent() const
{
    const std::optional<KnowledgePointModel> point = currentKnowledge();
    return point ? point->content : QString();
}

QString QuestLearningController::questionText() const
{
    const std::optional<QuestionModel> question = currentQuestion();
    return question ? question->question : QString();
}

bool QuestLearningController::questionSpeakable() const
{
    return QuestQuestionText::containsRuzezon(questionText());
}

QString QuestLearningController::questionSpeech() const
{
    return QuestQuestionText::speechOf(questionText());
}

bool QuestLearningController::hasRecordedAnswer() const
{
    return questionIndex() >= 0 && questionIndex() < m_answers.size() && m_answers.at(questionIndex()).has_value();
}

// Replays the answers in question order through a QuizRun. The percentage is rounded before it
// meets the pass mark: 2 right of 3 counts as 67, so a mark of 67 is met. Without a level nothing
// passes.
QuestStats QuestLearningController::calculateStats() const
{
    // Every question counts; one left unanswered counts as wrong.
    QuizRun run(int(m_questions.size()));
    for (int i = 0; i < m_questions.size(); ++i) {
        if (const std::optional<QString> answer = m_answers.value(i))
            run.answer(*answer == m_questions.at(i).correctAnswer);
        run.next();
    }
    QuestStats stats;
    stats.totalCount = run.count();
    stats.correctCount = run.rightCount();
    stats.accuracy = int(run.percent(QuizRun::Base::Questions, QuizRun::Rounding::HalfUp));
    stats.passed = m_level && stats.accuracy >= m_level->requiredAccuracy;
    return stats;
}

// Does no range check; the callers here pass only valid positions or 0. An unchanged index returns
// early and leaves the rows as they are.
void QuestLearningController::setKnowledgeIndex(int index)
{
    if (index == knowledgeIndex())
        return;
    setKnowledgeIndexValue(index);
    showKnowledge();
}

// Only the current point and those before it can be picked; moving forward goes through
// nextKnowledge.
void QuestLearningController::selectKnowledge(int index)
{
    if (index >= 0 && index <= knowledgeIndex())
        setKnowledgeIndex(index);
}

void QuestLearningController::nextKnowledge()
{
    // On the last point, and also in a level with no points (0 < -1 is false), this goes on to the
    // test.
    if (knowledgeIndex() < knowledgeCount() - 1)
        setKnowledgeIndex(knowledgeIndex() + 1);
    else
        startTest();
}

void QuestLearningController::previousKnowledge()
{
    if (knowledgeIndex() > 0)
        setKnowledgeIndex(knowledgeIndex() - 1);
}

// Does not clear answers; that is done by onInit and newAttempt.
void QuestLearningController::startTest()
{
    setQuestionIndex(0);
    showQuestion();
    setPhase(QStringLiteral("test"));
    LogUtils::printLog(questLearningTag, QStringLiteral("开始测试阶段"));
}

// The first answer to a question is final: once isAnswered is set, later calls return at once. The
// answer and the flag must both be stored before showQuestion, which reads them to mark the
// options.
void QuestLearningController::selectAnswer(const QString &answer)
{
    if (isAnswered())
        return;
    const std::optional<QuestionModel> question = currentQuestion();
    if (!question)
        return;
    m_answers[questionIndex()] = answer;
    // Exact text: a stress mark or ё counts as written.
    const bool correct = answer == question->correctAnswer;
    setLastAnswerCorrect(correct);
    setIsAnswered(true);
    showQuestion();
    LogUtils::printLog(questLearningTag, u"用户选择答案: %1, 正确答案: %2, 结果: %3"_qs.arg(
                                             answer, question->correctAnswer, correct ? u"正确"_qs : u"错误"_qs));
}

void QuestLearningController::selectOption(int index)
{
    const std::optional<QuestionModel> question = currentQuestion();
    if (question && index >= 0 && index < question->options.size())
        selectAnswer(question->options.at(index));
}

void QuestLearningController::confirmAnswer()
{
    if (hasRecordedAnswer())
        selectAnswer(*m_answers.at(questionIndex()));
}

void QuestLearningController::nextQuestion()
{
    // Cleared before the index moves on, or the next question would appear already answered and
    // refuse a choice. A question may be passed without an answer; after the last one the result
    // follows.
    setIsAnswered(false);
    setLastAnswerCorrect(false);
    if (questionIndex() < m_questions.size() - 1) {
        setQuestionIndex(questionIndex() + 1);
        showQuestion();
    } else {
        showResult();
    }
}

void QuestLearningController::showResult()
{
    const QuestStats stats = calculateStats();
    QList<QuestAnswerRow> rows;
    for (int i = 0; i < m_questions.size(); ++i) {
        const QuestionModel &question = m_questions.at(i);
        const std::optional<QString> &answer = m_answers.value(i);
        // An empty optional never equals a text, so an unanswered question gives a wrong row even
        // if its correct answer were empty.
        rows.append({i, question.question, answer.value_or(QString()), answer.has_value(), question.correctAnswer,
                     answer == question.correctAnswer});
    }
    // The rows are filled before the phase changes, so whatever reacts to "result" finds them
    // complete.
    m_answerRows.setItems(std::move(rows));
    setPhase(QStringLiteral("result"));
    if (stats.passed) {
        // Only a pass is stored; a failed test leaves the progress store untouched.
        if (m_progress)
            m_progress->completeLevel(m_level->levelId, stats.accuracy, stats.correctCount, stats.totalCount);
        ToastUtils::showSuccess(QStringLiteral("恭喜通过！解锁下一关！"));
    } else {
        ToastUtils::showInfo(QStringLiteral("再接再厉，继续加油！"));
    }
    Q_EMIT testChanged();
    LogUtils::printLog(questLearningTag, u"测试完成 - 得分: %1, 正确率: %1%, 通过: %2"_qs.arg(stats.accuracy).arg(
                                             stats.passed ? u"true"_qs : u"false"_qs));
}

void QuestLearningController::retryTest()
{
    newAttempt();
    setPhase(QStringLiteral("test"));
}

// The phase changes last, when the points and the new attempt are already in place.
void QuestLearningController::restartLearning()
{
    setKnowledgeIndex(0);
    newAttempt();
    setPhase(QStringLiteral("knowledge"));
}

void QuestLearningController::newAttempt()
{
    setQuestionIndex(0);
    // Answers are kept by position, so they must be emptied whenever the questions are reshuffled;
    // otherwise an old answer would be matched with a different question. The rows are rebuilt
    // last, from the cleared state.
    resetAnswers();
    setIsAnswered(false);
    setLastAnswerCorrect(false);
    shuffleQuestions();
    showQuestion();
}

// The text is taken by value because the coroutine may outlive the caller's string.
QCoro::Task<> QuestLearningController::speak(QString text)
{
    if (text.isEmpty()) {
        ToastUtils::showInfo(QStringLiteral("暂无内容"));
        co_return;
    }
    setIsAudioPlaying(true);
    // The controller may be destroyed while the speech is awaited. The guarded pointer reveals
    // that afterwards, and the local shared pointer keeps the speech port alive until the call
    // returns.
    QPointer self = this;
    const std::shared_ptr<SpeechPort> speech = m_speech;
    const bool spoken = co_await speech->speak(text, QStringLiteral("ru"));
    if (!self)
        co_return;
    if (!spoken)
        ToastUtils::showError(QStringLiteral("播放失败"));
    LogUtils::printLog(questLearningTag, u"播放俄语: "_qs + text);
    // The flag stays set for audioGuardMs after the speech call returns, also when it failed.
    Timers::after(audioGuardMs, this, [this] { setIsAudioPlaying(false); });
}

void QuestLearningController::resetAnswers()
{
    m_answers = QList<std::optional<QString>>(m_questions.size());
}

void QuestLearningController::shuffleQuestions()
{
    std::shuffle(m_questions.begin(), m_questions.end(), *m_random);
}

// Rebuilds the point list as well as the examples, because each point's state depends on the
// current index. Without a level both lists become empty.
void QuestLearningController::showKnowledge()
{
    QList<QuestPointRow> points;
    if (m_level) {
        for (int i = 0; i < m_level->knowledgePoints.size(); ++i)
            points.append({i, m_level->knowledgePoints.at(i)->title, QuestRows::pointState(i, knowledgeIndex())});
    }
    m_points.setItems(std::move(points));
    QList<QuestExampleRow> examples;
    if (const std::optional<KnowledgePointModel> point = currentKnowledge()) {
        for (int i = 0; i < point->examples.size(); ++i)
            examples.append({i, point->examples.at(i).russian, point->examples.at(i).chinese});
    }
    m_examples.setItems(std::move(examples));
}

// Must run after every change to the index, the answers or isAnswered, since the rows are
// snapshots of them. testChanged comes last, so listeners read the new options and marks.
void QuestLearningController::showQuestion()
{
    QList<QuestOptionRow> options;
    if (const std::optional<QuestionModel> question = currentQuestion()) {
        const std::optional<QString> given = m_answers.value(questionIndex());
        for (int i = 0; i < question->options.size(); ++i) {
            const QString &text = question->options.at(i);
            // Letters follow the position: index 0 is A, index 3 is D.
            options.append({i, QString(QChar(u'A' + i)), text,
                            QuestRows::optionState(text, given, question->correctAnswer, isAnswered()),
                            given && *given == text, QuestQuestionText::containsRuzezon(text)});
        }
    }
    m_options.setItems(std::move(options));
    QList<QuestQuestionMark> marks;
    for (int i = 0; i < m_questions.size(); ++i)
        marks.append({i, QuestRows::questionMark(i, questionIndex(), isAnswered(), m_answers.value(i),
                                                 m_questions.at(i).correctAnswer),
                      i == questionIndex()});
    m_marks.setItems(std::move(marks));
    Q_EMIT testChanged();
}
