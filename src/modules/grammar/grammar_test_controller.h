#pragma once

#include "base/base_controller.h"
#include "domain/learning/quiz_run.h"
#include "framework/list_model.h"
#include "framework/property.h"
#include "modules/grammar/grammar_records.h"
#include "modules/grammar/grammar_tests.h"

#include <QRandomGenerator>

#include <functional>

// The grammar test page's controller: its questions, the answers so far,
// the shown question's feedback, and at the end the score, which becomes the
// progress of the first question's topic (the grammar controller keeps it).
// A test belongs to the topic it was started for: a test page of another
// topic drops it. Nothing of a test is stored.
class GrammarTestController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    QY_READONLY_PROPERTY(bool, isTestMode, setIsTestMode, false)
    // The topic the held test was started for; "comprehensive" for the mixed
    // five; "" without a test.
    QY_READONLY_PROPERTY(QString, testTopicId, setTestTopicId)
    QY_READONLY_PROPERTY(int, currentQuestionIndex, setCurrentQuestionIndex, 0)
    QY_READONLY_PROPERTY(QList<int>, userAnswers, setUserAnswers)
    QY_READONLY_PROPERTY(bool, showAnswerFeedback, setShowAnswerFeedback, false)
    QY_READONLY_PROPERTY(int, selectedAnswerIndex, setSelectedAnswerIndex, -1)
    QY_READONLY_PROPERTY(bool, isCorrect, setIsCorrect, false)
    // The question at currentQuestionIndex; an empty record past the end.
    QY_READONLY_PROPERTY(GrammarQuestion, currentQuestion, setCurrentQuestion)
    Q_PROPERTY(ListModelBase *testQuestions READ testQuestionsModel CONSTANT)
    Q_PROPERTY(int testQuestionCount READ testQuestionCount NOTIFY testQuestionsChanged)
    Q_PROPERTY(GrammarTestScore testScore READ testScore NOTIFY userAnswersChanged)

public:
    // Tests and their option orders are drawn with `random` (the global
    // generator when none).
    explicit GrammarTestController(QRandomGenerator *random = nullptr, QObject *parent = nullptr);

    GadgetListModel<GrammarQuestion> *testQuestionsModel() const { return m_testQuestions; }
    const QList<GrammarQuestion> &testQuestionList() const { return m_testQuestions->items(); }
    int testQuestionCount() const { return int(testQuestionList().size()); }
    GrammarTestScore testScore() const { return GrammarTests::scoreOf(m_run); }

    // A new 40-question test of the topic from its first question, the
    // options of each in a drawn order; a topic without any question gets a
    // test without questions.
    Q_INVOKABLE void startTest(const QString &topicId);
    // The five mixed questions, topic "comprehensive", which stores no score.
    Q_INVOKABLE void startComprehensiveTest();
    // A test page opens for `topicId`: it keeps the test of that topic (left
    // halfway or finished) or the comprehensive test started just before it
    // opened; the test of any other topic ends, so the page starts fresh.
    Q_INVOKABLE void openFor(const QString &topicId);
    // Judges the shown question's option and shows the feedback; ignored
    // without a shown question, while feedback shows, or outside the options.
    Q_INVOKABLE void submitAnswer(int index);
    // After the feedback: the next question, or after the last the score,
    // kept as the progress of the first question's topic.
    Q_INVOKABLE void nextQuestion();
    // Back to no test.
    Q_INVOKABLE void resetTest();

    // Where the test's questions come from; tests give their own.
    using TestAssembler = std::function<QList<GrammarQuestion>(const QString &topicId)>;
    void setTestAssembler(TestAssembler assembler) { m_assembler = std::move(assembler); }

Q_SIGNALS:
    void testQuestionsChanged();

private:
    void beginTest(const QString &topicId, QList<GrammarQuestion> questions);
    void showQuestion(int index);
    void clearFeedback();
    void finishTest();

    QRandomGenerator *m_random;
    TestAssembler m_assembler;
    GadgetListModel<GrammarQuestion> *m_testQuestions;
    QuizRun m_run;
    // The comprehensive test waits for the page the home page opens next,
    // whatever topic that page is for.
    bool m_awaitingPage = false;
};
