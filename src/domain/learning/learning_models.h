#pragma once

#include "domain/learning/learning_words_response.h"

#include <QList>
#include <QString>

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
};

// One sentence exercise: the words back in order, or the blanks filled.
struct SentenceReconstructionData
{
    QString id;
    QString originalSentence;
    QString translation;
    QList<SentenceWord> words;
    SentenceReconstructionType type = SentenceReconstructionType::reconstruction;
    QList<int> blankIndices;
    std::optional<QString> audioUrl;
};

struct SentenceReconstructionResult
{
    bool isCorrect = false;
    int timeSpentSeconds = 0;
};
