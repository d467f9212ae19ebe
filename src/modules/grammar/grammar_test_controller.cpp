/*
 * Runs one grammar test at a time, from a shuffled question list to a score handed to the grammar
 * controller. beginTest loads the questions, then submitAnswer and nextQuestion alternate until
 * m_run is finished. m_run decides which calls are accepted, and the properties mirror it for the
 * page. Test mode stays on after the last question, until resetTest ends it.
 */
#include "grammar_test_controller.h"

#include "framework/registry.h"
#include "logging/log_utils.h"
#include "modules/grammar/grammar_controller.h"
#include "modules/grammar/grammar_test_bank.h"

#include <utility>

namespace {
const QString comprehensiveId = QStringLiteral("comprehensive");
} // namespace

// A generator passed in is kept as a plain pointer, so it must outlive the controller.
GrammarTestController::GrammarTestController(QRandomGenerator *random, QObject *parent)
    : BaseController(parent),
      m_random(random ? random : QRandomGenerator::global()),
      m_testQuestions(new GadgetListModel<GrammarQuestion>(this))
{
    m_assembler = [this](const QString &topicId) {
        return GrammarTests::withShuffledOptions(GrammarTests::assemble(topicId, m_random), *m_random);
    };
}

void GrammarTestController::startTest(const QString &topicId)
{
    beginTest(topicId, m_assembler(topicId));
}

void GrammarTestController::startComprehensiveTest()
{
    beginTest(comprehensiveId, GrammarTests::withShuffledOptions(GrammarTestBank::getComprehensiveTests(), *m_random));
    // Set after beginTest, which clears it. Otherwise the page's openFor would reset the
    // comprehensive test just started.
    m_awaitingPage = true;
}

void GrammarTestController::openFor(const QString &topicId)
{
    // std::exchange reads and clears the flag, so it spares the test from just one openFor call.
    if (!isTestMode() || std::exchange(m_awaitingPage, false))
        return;
    // The comprehensive test is reached only by its own button, which starts it anew.
    if (testTopicId() != topicId || topicId == comprehensiveId)
        resetTest();
}

// The feedback of a test left halfway is cleared too, so a new test never
// opens on an answered look.
void GrammarTestController::beginTest(const QString &topicId, QList<GrammarQuestion> questions)
{
    m_awaitingPage = false;
    setTestTopicId(topicId);
    clearFeedback();
    setUserAnswers({});
    // The questions go in before m_run is restarted with their count and before the first is
    // shown.
    m_testQuestions->setItems(std::move(questions));
    m_run.restart(testQuestionCount());
    Q_EMIT testQuestionsChanged();
    showQuestion(0);
    setIsTestMode(true);
    update();
}

void GrammarTestController::showQuestion(int index)
{
    setCurrentQuestionIndex(index);
    // One past the end, or an empty test, shows a blank question instead of reading outside the
    // list.
    setCurrentQuestion(index < testQuestionCount() ? testQuestionList().at(index) : GrammarQuestion());
}

void GrammarTestController::clearFeedback()
{
    setShowAnswerFeedback(false);
    // -1 stands for no choice, because 0 is a valid option.
    setSelectedAnswerIndex(-1);
    setIsCorrect(false);
}

void GrammarTestController::submitAnswer(int index)
{
    // Each question takes one answer; a second tap is ignored until nextQuestion moves on.
    if (!isTestMode() || !m_run.hasQuestion() || m_run.answered())
        return;
    const GrammarQuestion &shown = testQuestionList().at(m_run.index());
    // The limit comes from the question shown: index 2 is valid with four options but ignored for
    // a two-option judgement.
    if (index < 0 || index >= shown.options.size())
        return;
    m_run.answer(index == shown.correctIndex);
    setSelectedAnswerIndex(index);
    setUserAnswers(userAnswers() << index);
    setIsCorrect(m_run.lastCorrect());
    setShowAnswerFeedback(true);
    update();
}

void GrammarTestController::nextQuestion()
{
    if (!isTestMode() || !m_run.answered())
        return;
    // Cleared before the next question appears, so that it doesn't open with the previous choice
    // marked.
    clearFeedback();
    m_run.next();
    showQuestion(m_run.index());
    if (m_run.finished())
        finishTest();
    update();
}

void GrammarTestController::finishTest()
{
    const GrammarTestScore score = testScore();
    // constFirst needs a non-empty list. The score goes to the topic id the first question
    // carries, and an id no topic has changes nothing there.
    if (!testQuestionList().isEmpty()) {
        // The route's binding registers the grammar controller beside this one.
        if (GrammarController *topics = Registry::instance().find<GrammarController>())
            topics->updateTopicProgress(testQuestionList().constFirst().topicId, score.score);
    }
    // To the file: a debug line would go nowhere, and a repeated score must be kept too.
    LogUtils::printLog(u"GrammarTestController"_qs, u"测试完成，得分: "_qs + QString::number(score.percent) + u'%', {},
                       LogLevel::Debug, true);
}

void GrammarTestController::resetTest()
{
    m_awaitingPage = false;
    setTestTopicId({});
    setIsTestMode(false);
    setUserAnswers({});
    // Emptied before showQuestion(0), which then finds no question and shows a blank one.
    m_testQuestions->setItems({});
    m_run.restart(0);
    Q_EMIT testQuestionsChanged();
    showQuestion(0);
    clearFeedback();
    update();
}
