/*
 * Carries the state of a run to QML as plain values: static builders fill three of the records
 * from the run's empty reason, statistics and question, and the page reads them through
 * properties. `LearningStatistics` is no gadget and stays on the C++ side, where it feeds
 * `LearningCompletionFigures`. Apart from those of an option, the properties are CONSTANT, so a
 * change has to reach the page as a new record, not as a changed field. The defaulted equality
 * compares every field, which lets an owner tell whether a new record differs.
 */
#pragma once

#include "domain/learning/learning_models.h"
#include "framework/record_literal.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <qqmlintegration.h>

#include <optional>

// What a learning mode's page reads of its run, as records for QML.

// The empty view of a run with nothing to show, for LearningEmptyState.
struct LearningEmptyView
{
    Q_GADGET
    QML_VALUE_TYPE(learningEmptyView)
    Q_PROPERTY(QString type MEMBER type CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(bool adjustTarget MEMBER adjustTarget CONSTANT)
    Q_PROPERTY(QString primaryButtonText MEMBER primaryButtonText CONSTANT)
    Q_PROPERTY(QString primaryButtonIcon MEMBER primaryButtonIcon CONSTANT)

public:
    // Two reasons can share a type: missing content and a failed load both give "noContent", so
    // the type alone does not tell them apart.
    QString type; // "completed", "noReview" or "noContent"
    QString title;
    QString subtitle;
    QString icon;
    // `of` sets this for the reached daily goal alone, together with the two button fields below.
    bool adjustTarget = false; // offers "去调整目标"
    QString primaryButtonText; // empty: the view's own
    QString primaryButtonIcon;

    static LearningEmptyView of(LearningEmptyReason reason);
    bool operator==(const LearningEmptyView &) const = default;
};

// The answers of a run so far.
struct LearningStatistics
{
    int totalAnswered = 0;
    int correctCount = 0;
    // 6 correct of 8 is 0.75 here, while `LearningCompletionFigures::accuracy` holds 75 for the
    // same answers.
    double accuracy = 0; // correct ÷ answered, 0 to 1
    double progress = 0; // answered ÷ the run's goal
    bool operator==(const LearningStatistics &) const = default;
};

// The completion view's figures.
struct LearningCompletionFigures
{
    Q_GADGET
    QML_VALUE_TYPE(learningCompletionFigures)
    Q_PROPERTY(int correctCount MEMBER correctCount CONSTANT)
    Q_PROPERTY(int totalAnswered MEMBER totalAnswered CONSTANT)
    Q_PROPERTY(int wrongCount MEMBER wrongCount CONSTANT)
    Q_PROPERTY(double accuracy MEMBER accuracy CONSTANT)
    Q_PROPERTY(int totalWords MEMBER totalWords CONSTANT)
    Q_PROPERTY(int studyDurationMinutes MEMBER studyDurationMinutes CONSTANT)

public:
    int correctCount = 0;
    int totalAnswered = 0;
    // Answered minus correct, so a question left unanswered does not count as wrong.
    int wrongCount = 0;
    double accuracy = 0; // in percent
    // Filled from the question count, not from the answers given.
    int totalWords = 0;
    int studyDurationMinutes = 0; // two a question

    static LearningCompletionFigures from(const LearningStatistics &statistics, int questionCount);
    bool operator==(const LearningCompletionFigures &) const = default;
};

// The result view's look-ups of a word; absent values are null.
struct LearningWordDetails
{
    // The optional fields go through READ functions because a QString property cannot hand QML a
    // null: even a null QString arrives as an empty string. `explanation` has no absent state and
    // is read directly.
    Q_GADGET
    QML_VALUE_TYPE(learningWordDetails)
    Q_PROPERTY(QVariant pronunciation READ pronunciationValue CONSTANT)
    Q_PROPERTY(QVariant partOfSpeech READ partOfSpeechValue CONSTANT)
    Q_PROPERTY(QString explanation MEMBER explanation CONSTANT)
    Q_PROPERTY(QVariant exampleSentence READ exampleSentenceValue CONSTANT)
    Q_PROPERTY(QVariant exampleTranslation READ exampleTranslationValue CONSTANT)

public:
    std::optional<QString> pronunciation;
    std::optional<QString> partOfSpeech;
    QString explanation;
    std::optional<QString> exampleSentence;
    std::optional<QString> exampleTranslation;

    QVariant pronunciationValue() const { return nullable(pronunciation); }
    QVariant partOfSpeechValue() const { return nullable(partOfSpeech); }
    QVariant exampleSentenceValue() const { return nullable(exampleSentence); }
    QVariant exampleTranslationValue() const { return nullable(exampleTranslation); }
    // Keeps absent and empty apart: no value gives null, an empty text stays an empty string.
    static QVariant nullable(const std::optional<QString> &text);
    bool operator==(const LearningWordDetails &) const = default;
};

// One option of a choice question.
struct LearningOptionView
{
    // These properties lack CONSTANT, so QML can write them, unlike those of the other records
    // here.
    Q_GADGET
    QML_VALUE_TYPE(learningOptionView)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(bool isCorrect MEMBER isCorrect)

public:
    QString text;
    bool isCorrect = false;
    bool operator==(const LearningOptionView &) const = default;
};
QY_RECORD_LITERAL(LearningOptionView)

// The question shown.
struct LearningQuestionView
{
    Q_GADGET
    QML_VALUE_TYPE(learningQuestionView)
    Q_PROPERTY(QString prompt MEMBER prompt CONSTANT)
    Q_PROPERTY(QString word MEMBER word CONSTANT)
    Q_PROPERTY(QString language MEMBER language CONSTANT)
    Q_PROPERTY(QString wordId MEMBER wordId CONSTANT)
    Q_PROPERTY(QList<LearningOptionView> options MEMBER options CONSTANT)

public:
    QString prompt;
    QString word;
    QString language; // "ru" or "zh"
    QString wordId;
    // In the order of the question's own options, so an index picked on the page also fits
    // `LearningQuestion::options`.
    QList<LearningOptionView> options;

    static LearningQuestionView of(const LearningQuestion &question);
    bool operator==(const LearningQuestionView &) const = default;
};
