#pragma once

#include <QObject>
#include <QString>
#include <qqmlintegration.h>

#include <optional>

// What the level's views list, one record per row, and the rules that decide
// how each row looks.

// A knowledge point in the side list: "current", "passed" or "ahead".
struct QuestPointRow
{
    Q_GADGET
    QML_VALUE_TYPE(questPointRow)
    Q_PROPERTY(int index MEMBER index)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString state MEMBER state)

public:
    int index = 0;
    QString title;
    QString state;
};

struct QuestExampleRow
{
    Q_GADGET
    QML_VALUE_TYPE(questExampleRow)
    Q_PROPERTY(int index MEMBER index)
    Q_PROPERTY(QString russian MEMBER russian)
    Q_PROPERTY(QString chinese MEMBER chinese)

public:
    int index = 0;
    QString russian;
    QString chinese;
};

// An option of the current question. state: "none", "right" (given and
// correct), "wrong" (given, not correct), "missed" (the correct one, not given).
struct QuestOptionRow
{
    Q_GADGET
    QML_VALUE_TYPE(questOptionRow)
    Q_PROPERTY(int index MEMBER index)
    Q_PROPERTY(QString letter MEMBER letter)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QString state MEMBER state)
    Q_PROPERTY(bool given MEMBER given)
    Q_PROPERTY(bool speakable MEMBER speakable)

public:
    int index = 0;
    QString letter;
    QString text;
    QString state;
    bool given = false;
    bool speakable = false;
};

// A question of the attempt in the test's side list. mark: "right" or
// "wrong" (the current one, answered), "current", "answered" (an earlier or
// later one with an answer, right or wrong), "open".
struct QuestQuestionMark
{
    Q_GADGET
    QML_VALUE_TYPE(questQuestionMark)
    Q_PROPERTY(int index MEMBER index)
    Q_PROPERTY(QString mark MEMBER mark)
    Q_PROPERTY(bool current MEMBER current)

public:
    int index = 0;
    QString mark;
    bool current = false;
};

// A question of the attempt in the result's summary.
struct QuestAnswerRow
{
    Q_GADGET
    QML_VALUE_TYPE(questAnswerRow)
    Q_PROPERTY(int index MEMBER index)
    Q_PROPERTY(QString question MEMBER question)
    Q_PROPERTY(QString answer MEMBER answer)
    Q_PROPERTY(bool answered MEMBER answered)
    Q_PROPERTY(QString correctAnswer MEMBER correctAnswer)
    Q_PROPERTY(bool correct MEMBER correct)

public:
    int index = 0;
    QString question;
    QString answer;
    bool answered = false;
    QString correctAnswer;
    bool correct = false;
};

// The statistics of an attempt; score is the accuracy.
struct QuestStats
{
    Q_GADGET
    QML_VALUE_TYPE(questStats)
    Q_PROPERTY(int correctCount MEMBER correctCount)
    Q_PROPERTY(int totalCount MEMBER totalCount)
    Q_PROPERTY(int accuracy MEMBER accuracy)
    Q_PROPERTY(int score MEMBER accuracy)
    Q_PROPERTY(bool passed MEMBER passed)

public:
    int correctCount = 0;
    int totalCount = 0;
    int accuracy = 0;
    bool passed = false;
};

// What the level's three views derive from the attempt, in one record.
struct QuestLevelView
{
    Q_GADGET
    QML_VALUE_TYPE(questLevelView)
    Q_PROPERTY(int knowledgeCount MEMBER knowledgeCount CONSTANT)
    Q_PROPERTY(int questionCount MEMBER questionCount CONSTANT)
    Q_PROPERTY(qreal knowledgeProgress MEMBER knowledgeProgress CONSTANT)
    Q_PROPERTY(qreal testProgress MEMBER testProgress CONSTANT)
    Q_PROPERTY(bool hasKnowledge MEMBER hasKnowledge CONSTANT)
    Q_PROPERTY(QString knowledgeTitle MEMBER knowledgeTitle CONSTANT)
    Q_PROPERTY(QString knowledgeContent MEMBER knowledgeContent CONSTANT)
    Q_PROPERTY(bool hasQuestion MEMBER hasQuestion CONSTANT)
    Q_PROPERTY(QString questionText MEMBER questionText CONSTANT)
    Q_PROPERTY(bool questionSpeakable MEMBER questionSpeakable CONSTANT)
    Q_PROPERTY(QString questionSpeech MEMBER questionSpeech CONSTANT)
    Q_PROPERTY(bool hasRecordedAnswer MEMBER hasRecordedAnswer CONSTANT)
    Q_PROPERTY(QuestStats stats MEMBER stats CONSTANT)

public:
    int knowledgeCount = 0;
    int questionCount = 0;
    qreal knowledgeProgress = 0;
    qreal testProgress = 0;
    // The point shown; empty texts past the last point.
    bool hasKnowledge = false;
    QString knowledgeTitle;
    QString knowledgeContent;
    // The current question; empty texts without one.
    bool hasQuestion = false;
    QString questionText;
    bool questionSpeakable = false;
    QString questionSpeech;
    // Whether the current question has an answer recorded (the "确认" button).
    bool hasRecordedAnswer = false;
    QuestStats stats;
};

namespace QuestRows {
QString pointState(int index, int current);
QString optionState(const QString &option, const std::optional<QString> &given, const QString &correct,
                    bool answered);
QString questionMark(int index, int current, bool currentAnswered, const std::optional<QString> &answer,
                     const QString &correct);
// Percent of right answers, halves away from zero; 0 of 0 is 0.
int accuracy(int correct, int total);
} // namespace QuestRows
