#pragma once

#include "base/base_controller.h"
#include "framework/list_model.h"
#include "modules/quest_learning/models/quest_level_model.h"
#include "modules/quest_learning/quest_play_rows.h"
#include "speech/speech_port.h"

#include <QCoroTask>
#include <QPointer>
#include <QRandomGenerator>

#include <memory>
#include <optional>

class QuestProgressService;

// One attempt at a quest level, through three phases: "knowledge" (the
// points one by one), "test" (the questions in an order shuffled for the
// attempt, one answer each) and "result". A test at or above the level's
// pass mark completes the level in the progress store; a failed one, or
// leaving before the result, stores nothing beyond the visit of the start.
class QuestLearningController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    QY_READONLY_PROPERTY(QString, phase, setPhase, QStringLiteral("knowledge"))
    QY_READONLY_PROPERTY(QString, levelName, setLevelName)
    QY_READONLY_PROPERTY(int, knowledgeIndex, setKnowledgeIndexValue, 0)
    QY_READONLY_PROPERTY(int, questionIndex, setQuestionIndex, 0)
    QY_READONLY_PROPERTY(bool, isAnswered, setIsAnswered, false)
    QY_READONLY_PROPERTY(bool, lastAnswerCorrect, setLastAnswerCorrect, false)
    // A play runs, or ended less than audioGuardMs ago: no speaker starts another.
    QY_READONLY_PROPERTY(bool, isAudioPlaying, setIsAudioPlaying, false)
    Q_PROPERTY(int knowledgeCount READ knowledgeCount NOTIFY levelNameChanged)
    Q_PROPERTY(int questionCount READ questionCount NOTIFY testChanged)
    Q_PROPERTY(qreal knowledgeProgress READ knowledgeProgress NOTIFY knowledgeIndexChanged)
    Q_PROPERTY(qreal testProgress READ testProgress NOTIFY questionIndexChanged)
    // The point shown; empty texts past the last point.
    Q_PROPERTY(bool hasKnowledge READ hasKnowledge NOTIFY knowledgeIndexChanged)
    Q_PROPERTY(QString knowledgeTitle READ knowledgeTitle NOTIFY knowledgeIndexChanged)
    Q_PROPERTY(QString knowledgeContent READ knowledgeContent NOTIFY knowledgeIndexChanged)
    // The current question; empty texts without one.
    Q_PROPERTY(bool hasQuestion READ hasQuestion NOTIFY testChanged)
    Q_PROPERTY(QString questionText READ questionText NOTIFY testChanged)
    Q_PROPERTY(bool questionSpeakable READ questionSpeakable NOTIFY testChanged)
    Q_PROPERTY(QString questionSpeech READ questionSpeech NOTIFY testChanged)
    // Whether the current question has an answer recorded (the "确认" button).
    Q_PROPERTY(bool hasRecordedAnswer READ hasRecordedAnswer NOTIFY testChanged)
    Q_PROPERTY(QuestStats stats READ calculateStats NOTIFY testChanged)
    Q_PROPERTY(ListModelBase *points READ pointsModel CONSTANT)
    Q_PROPERTY(ListModelBase *examples READ examplesModel CONSTANT)
    Q_PROPERTY(ListModelBase *options READ optionsModel CONSTANT)
    Q_PROPERTY(ListModelBase *questionMarks READ questionMarksModel CONSTANT)
    Q_PROPERTY(ListModelBase *answers READ answersModel CONSTANT)

public:
    static constexpr qint64 audioGuardMs = 500;

    // `level`: the route's "level" argument. `progress`: the registered
    // store when none is given; `random`: the global generator when none.
    explicit QuestLearningController(QVariant level, std::shared_ptr<SpeechPort> speech = {},
                                     QuestProgressService *progress = nullptr, QRandomGenerator *random = nullptr,
                                     QObject *parent = nullptr);

    const QuestLevelPtr &currentLevel() const { return m_level; }
    const QList<QuestionModel> &testQuestions() const { return m_questions; }
    const QList<std::optional<QString>> &userAnswers() const { return m_answers; }
    std::optional<KnowledgePointModel> currentKnowledge() const;
    std::optional<QuestionModel> currentQuestion() const;
    QuestStats calculateStats() const;

    int knowledgeCount() const;
    int questionCount() const { return int(m_questions.size()); }
    qreal knowledgeProgress() const;
    qreal testProgress() const;
    bool hasKnowledge() const { return currentKnowledge().has_value(); }
    QString knowledgeTitle() const;
    QString knowledgeContent() const;
    bool hasQuestion() const { return currentQuestion().has_value(); }
    QString questionText() const;
    bool questionSpeakable() const;
    QString questionSpeech() const;
    bool hasRecordedAnswer() const;

    ListModelBase *pointsModel() { return &m_points; }
    ListModelBase *examplesModel() { return &m_examples; }
    ListModelBase *optionsModel() { return &m_options; }
    ListModelBase *questionMarksModel() { return &m_marks; }
    ListModelBase *answersModel() { return &m_answerRows; }
    const QList<QuestOptionRow> &optionRows() const { return m_options.items(); }
    const QList<QuestQuestionMark> &marks() const { return m_marks.items(); }
    const QList<QuestPointRow> &pointRows() const { return m_points.items(); }

    void setKnowledgeIndex(int index);
    // A tap on the side list: back to any point reached, never ahead.
    Q_INVOKABLE void selectKnowledge(int index);
    Q_INVOKABLE void nextKnowledge();
    Q_INVOKABLE void previousKnowledge();
    Q_INVOKABLE void startTest();
    Q_INVOKABLE void selectAnswer(const QString &answer);
    // The option at `index` of the current question.
    Q_INVOKABLE void selectOption(int index);
    // Marks the answer recorded for the current question, if any.
    Q_INVOKABLE void confirmAnswer();
    Q_INVOKABLE void nextQuestion();
    Q_INVOKABLE void showResult();
    Q_INVOKABLE void retryTest();
    Q_INVOKABLE void restartLearning();
    Q_INVOKABLE void playAudio(const QString &text) { speak(text); }
    QCoro::Task<> speak(QString text);

Q_SIGNALS:
    // The questions, their answers or the current one changed.
    void testChanged();

protected:
    void onInit() override;

private:
    // The test from its first question again, unanswered and shuffled anew.
    void newAttempt();
    void resetAnswers();
    void shuffleQuestions();
    void showKnowledge();
    void showQuestion();

    QVariant m_levelArgument;
    QuestLevelPtr m_level;
    std::shared_ptr<SpeechPort> m_speech;
    QPointer<QuestProgressService> m_progress;
    QRandomGenerator *m_random;
    QList<QuestionModel> m_questions;
    QList<std::optional<QString>> m_answers;
    GadgetListModel<QuestPointRow> m_points;
    GadgetListModel<QuestExampleRow> m_examples;
    GadgetListModel<QuestOptionRow> m_options;
    GadgetListModel<QuestQuestionMark> m_marks;
    GadgetListModel<QuestAnswerRow> m_answerRows;
};
