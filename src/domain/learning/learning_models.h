#pragma once

#include "domain/learning/learning_words_response.h"

#include <QList>
#include <QString>
#include <qqmlintegration.h>

#include <optional>

// Why a learning run has nothing to show.
enum class LearningEmptyReason { dailyGoalCompleted, noReviewContent, noLearningContent, unknown };

QString learningEmptyReasonText(LearningEmptyReason reason);

// One question of a choice exercise.
struct LearningQuestion
{
    QString prompt;
    QString word;
    QString language; // "ru" or "zh", the language of `word`
    QList<LearningOption> options;
    QString wordId;

    // Index of the first correct option, -1 when none.
    int correctIndex() const;
    bool operator==(const LearningQuestion &) const = default;
};

// Whether `text` holds a Cyrillic letter: a Ruzezon word, else a Chinese one.
bool hasCyrillic(const QString &text);
inline QString languageOf(const QString &text) { return hasCyrillic(text) ? QStringLiteral("ru") : QStringLiteral("zh"); }

// Choices and stages of the progressive mode, and the kinds of sentence exercise.
enum class UserChoice { know, vague, unknown };
enum class LearningStage {
    wordDetail, listening, multipleChoice, reviewWrong, spelling, reviewSpellingWrong, sentenceFill, matching, completed
};
enum class SentenceReconstructionType { reconstruction, fillInBlank };

struct SentenceWord
{
    QString text;
    int originalIndex = 0;
    bool isBlank = false;
    std::optional<QString> translation;
    bool operator==(const SentenceWord &) const = default;
};

// One sentence exercise: the words back in order, or the blanks filled.
// QML hands it on to the exercise view whole.
struct SentenceReconstructionData
{
    Q_GADGET
    QML_VALUE_TYPE(sentenceReconstructionData)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString originalSentence MEMBER originalSentence CONSTANT)
    Q_PROPERTY(QString translation MEMBER translation CONSTANT)

public:
    QString id;
    QString originalSentence;
    QString translation;
    QList<SentenceWord> words;
    SentenceReconstructionType type = SentenceReconstructionType::reconstruction;
    QList<int> blankIndices;
    std::optional<QString> audioUrl;
    bool operator==(const SentenceReconstructionData &) const = default;
};

// How an exercise went; reported once per exercise.
struct SentenceReconstructionResult
{
    Q_GADGET
    QML_VALUE_TYPE(sentenceReconstructionResult)
    Q_PROPERTY(bool isCorrect MEMBER isCorrect CONSTANT)
    Q_PROPERTY(int timeSpentSeconds MEMBER timeSpentSeconds CONSTANT)

public:
    bool isCorrect = false;
    int timeSpentSeconds = 0;
    bool operator==(const SentenceReconstructionResult &) const = default;
};
