#pragma once

#include "base/base_controller.h"
#include "framework/list_model.h"
#include "domain/learning/quiz_run.h"
#include "modules/grammar/grammar_categories.h"
#include "modules/grammar/grammar_records.h"
#include "modules/grammar/grammar_tests.h"

#include <QRandomGenerator>

#include <functional>
#include <memory>

class SpeechPort;

// The figures of the home page, computed from the topics on every read.
struct GrammarStatistics
{
    Q_GADGET
    QML_VALUE_TYPE(grammarStatistics)
    Q_PROPERTY(int completed MEMBER completed CONSTANT)
    Q_PROPERTY(int total MEMBER total CONSTANT)
    Q_PROPERTY(double progress MEMBER progress CONSTANT)
    Q_PROPERTY(double completionRate MEMBER completionRate CONSTANT)

public:
    int completed = 0;
    int total = 0;
    double progress = 0.0;       // mean topic progress
    double completionRate = 0.0; // completed / total
    bool operator==(const GrammarStatistics &) const = default;
};

// The one state holder of the grammar pages: all 65 topics in their fixed
// order with their rules, the home page's category and keyword filter, the
// selected topic, and each topic's completion and progress, kept in the
// key-value store (device-wide). Topics change only as whole records. It
// also holds the running test: its questions, the answers so far, the shown
// question's feedback, and at the end the score, which becomes the topic's
// progress. Nothing of a test is stored.
class GrammarController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    Q_PROPERTY(ListModelBase *topics READ topicsModel CONSTANT)
    Q_PROPERTY(ListModelBase *filteredTopics READ filteredModel CONSTANT)
    Q_PROPERTY(int topicCount READ topicCount NOTIFY topicsChanged)
    Q_PROPERTY(GrammarStatistics statistics READ statistics NOTIFY topicsChanged)
    Q_PROPERTY(QList<GrammarCategory> categories READ categories NOTIFY topicsChanged)
    QY_READONLY_PROPERTY(int, currentTopicIndex, setCurrentTopicIndexValue, 0)
    QY_READONLY_PROPERTY(QString, currentCategory, setCurrentCategoryValue, QStringLiteral("all"))
    QY_READONLY_PROPERTY(QString, searchKeyword, setSearchKeywordValue)
    QY_READONLY_PROPERTY(bool, isTestMode, setIsTestMode, false)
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
    static const QString completedKey; // string list of completed ids
    static const QString progressKey;  // JSON object: id → progress

    // Speaks a text in "ru" or "zh" without waiting; the app's speech
    // service when none is given.
    explicit GrammarController(QObject *parent = nullptr);
    // Tests are drawn with `random` (the global generator when none).
    explicit GrammarController(std::shared_ptr<SpeechPort> speech, QRandomGenerator *random = nullptr, QObject *parent = nullptr);

    // The 65 topics in their fixed order (core, new, uncommon, advanced,
    // detailed; duplicates kept), the 24 rule-set ids with their set's rules.
    static QList<GrammarTopic> assembleTopics();

    GadgetListModel<GrammarTopic> *topicsModel() const { return m_topics; }
    GadgetListModel<GrammarTopic> *filteredModel() const { return m_filtered; }
    const QList<GrammarTopic> &topicList() const { return m_topics->items(); }
    int topicCount() const { return int(topicList().size()); }

    GrammarStatistics statistics() const;
    // "all", then each topic category in the order it first occurs.
    QList<GrammarCategory> categories() const;
    // The topics that pass the category and the keyword, in topic order: a
    // keyword (as typed, not trimmed) is looked for, ignoring case, in the
    // title, the description and the key points.
    QList<GrammarTopic> filteredTopicList() const;

    Q_INVOKABLE void setCategory(const QString &category);
    Q_INVOKABLE void setSearchKeyword(const QString &keyword);
    // Out of range: nothing.
    Q_INVOKABLE void setCurrentTopicIndex(int index);
    // The position in `topics` of a row of `filteredTopics`; -1 if none.
    Q_INVOKABLE int topicIndexOfFiltered(int row) const;
    // The position of the first topic of that id; 0 when none has it.
    Q_INVOKABLE int startIndexOf(const QString &topicId) const;
    Q_INVOKABLE GrammarTopic topicAt(int index) const;

    // The first topic of that id; an unknown id changes and stores nothing.
    Q_INVOKABLE void markTopicCompleted(const QString &topicId);
    // As the detail page's button does it: marked, then a toast says so.
    Q_INVOKABLE void completeTopic(const QString &topicId);
    // A score of 1 completes the topic, a lower one clears the mark.
    Q_INVOKABLE void updateTopicProgress(const QString &topicId, double progress);
    // The weakest tested topic, else the first not completed; empty when
    // every topic is completed.
    Q_INVOKABLE QString getRecommendedNextTopic() const;

    // "ru" for a text with a Ruzezon letter, else "zh".
    static QString speechLanguage(const QString &text);
    Q_INVOKABLE void playExampleAudio(const QString &text) const;

    GadgetListModel<GrammarQuestion> *testQuestionsModel() const { return m_testQuestions; }
    const QList<GrammarQuestion> &testQuestionList() const { return m_testQuestions->items(); }
    int testQuestionCount() const { return int(testQuestionList().size()); }
    GrammarTestScore testScore() const;

    // A new 40-question test of the topic from its first question; a topic
    // without any question gets a test without questions.
    Q_INVOKABLE void startTest(const QString &topicId);
    // The five mixed questions, topic "comprehensive", which stores no score.
    Q_INVOKABLE void startComprehensiveTest();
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
    void topicsChanged();
    void testQuestionsChanged();

protected:
    void onInit() override;

private:
    void setTopics(QList<GrammarTopic> topics);
    void refilter();
    void loadProgress();
    void saveProgress() const;
    int firstIndexOf(const QString &topicId) const;
    void beginTest(QList<GrammarQuestion> questions);
    void showQuestion(int index);
    void clearFeedback();
    void finishTest();

    GadgetListModel<GrammarTopic> *m_topics;
    GadgetListModel<GrammarTopic> *m_filtered;
    QList<int> m_filteredIndexes;
    std::shared_ptr<SpeechPort> m_speech;
    QRandomGenerator *m_random;
    TestAssembler m_assembler;
    QuizRun m_run;
    GadgetListModel<GrammarQuestion> *m_testQuestions;
};
