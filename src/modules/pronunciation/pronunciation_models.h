#pragma once

#include "base/model/json_fields.h"
#include "framework/result.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The course's content as records. A lookup that finds nothing falls back
// to the empty record of its kind (every text empty, basic, difficulty 1).
namespace RuleCategoryNs {
Q_NAMESPACE
QML_NAMED_ELEMENT(RuleCategory)
enum class RuleCategory { basic, advanced, special };
Q_ENUM_NS(RuleCategory)
} // namespace RuleCategoryNs
using RuleCategory = RuleCategoryNs::RuleCategory;

// "RuleCategory.basic"
QString ruleCategoryText(RuleCategory category);

struct RuleExample
{
    Q_GADGET
    QML_VALUE_TYPE(ruleExample)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QString transcription MEMBER transcription)
    Q_PROPERTY(QString meaning MEMBER meaning)

public:
    QString ruleId; // the rule it belongs to
    QString label;
    QString text; // "мама [mama]"
    QString transcription; // may be empty
    QString meaning; // may be empty

    static Result<RuleExample> fromJson(const Json &object);
    bool operator==(const RuleExample &) const = default;
};

struct PronunciationRule
{
    Q_GADGET
    QML_VALUE_TYPE(pronunciationRule)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString categoryName MEMBER categoryName)
    Q_PROPERTY(QString description MEMBER description)
    Q_PROPERTY(RuleCategoryNs::RuleCategory category MEMBER category)
    Q_PROPERTY(int difficulty MEMBER difficulty)
    Q_PROPERTY(QString content MEMBER content)
    Q_PROPERTY(QList<RuleExample> examples MEMBER examples)

public:
    QString id;
    QString title;
    QString categoryName;
    QString description;
    RuleCategory category = RuleCategory::basic;
    int difficulty = 1;
    QString content; // lines separated by line feeds
    QList<RuleExample> examples;

    // Without its examples, which come from a file of their own.
    static Result<PronunciationRule> fromJson(const Json &object);
    bool operator==(const PronunciationRule &) const = default;
};

struct PronunciationCombination
{
    Q_GADGET
    QML_VALUE_TYPE(pronunciationCombination)
    Q_PROPERTY(QString combination MEMBER combination)
    Q_PROPERTY(QString transcription MEMBER transcription)
    Q_PROPERTY(bool isSoft MEMBER isSoft)
    Q_PROPERTY(QString consonant MEMBER consonant)
    Q_PROPERTY(QString vowel MEMBER vowel)

public:
    QString combination; // "ба"
    QString transcription; // "[ba]"
    bool isSoft = false;
    QString consonant;
    QString vowel;

    bool operator==(const PronunciationCombination &) const = default;
};

struct QuestionOption
{
    Q_GADGET
    QML_VALUE_TYPE(questionOption)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(bool isCorrect MEMBER isCorrect)

public:
    QString id; // "A" … "D"
    QString text;
    bool isCorrect = false;

    static Result<QuestionOption> fromJson(const Json &object);
    bool operator==(const QuestionOption &) const = default;
};

struct PronunciationQuestion
{
    Q_GADGET
    QML_VALUE_TYPE(pronunciationQuestion)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString question MEMBER question)
    Q_PROPERTY(int difficulty MEMBER difficulty)
    Q_PROPERTY(QList<QuestionOption> options MEMBER options)

public:
    QString id;
    QString question;
    int difficulty = 1;
    QList<QuestionOption> options;

    static Result<PronunciationQuestion> fromJson(const Json &object);
    bool operator==(const PronunciationQuestion &) const = default;
};

// The quiz's score; a new record on every change.
struct PracticeProgress
{
    Q_GADGET
    QML_VALUE_TYPE(practiceProgress)
    Q_PROPERTY(int currentNumber MEMBER currentNumber)
    Q_PROPERTY(int totalQuestions MEMBER totalQuestions)
    Q_PROPERTY(int correctCount MEMBER correctCount)
    Q_PROPERTY(int wrongCount MEMBER wrongCount)
    Q_PROPERTY(int shownNumber READ shownNumber)
    Q_PROPERTY(double fraction READ fraction)
    Q_PROPERTY(QString accuracyText READ accuracyText)
    Q_PROPERTY(bool passed READ passed)

public:
    // The share of right answers from which the end screen celebrates.
    static constexpr int passPercent = 60;

    int currentNumber = 1; // one past the last question once the quiz is done
    int totalQuestions = 0;
    int correctCount = 0;
    int wrongCount = 0;

    // The count shown: the finished quiz reads 20/20, not 21/20.
    int shownNumber() const;
    // How far the bar is filled, 0 to 1.
    double fraction() const;
    // Right answers of those given, one decimal ("66.7"); "0.0" before any.
    QString accuracyText() const;
    // At least `passPercent` of the answers given were right: the end screen
    // celebrates; below it, and with no answer, it encourages instead.
    bool passed() const;

    bool operator==(const PracticeProgress &) const = default;
};
