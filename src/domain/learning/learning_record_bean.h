#pragma once

#include "base/model/json_fields.h"
#include "domain/wordbook/wordbook.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The review state of one word.
struct WordMemoryStates
{
    std::optional<QString> wordId;
    std::optional<JsonNumber> stage; // the spaced-review stage
    std::optional<QString> nextReviewDate;

    static Result<WordMemoryStates> fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const WordMemoryStates &) const = default;
};

// The server's record of one word book in one learning mode.
struct LearningRecordBean
{
    std::optional<qint64> learningId;
    std::optional<QString> userid;
    std::optional<QString> wordbookId;
    std::optional<QString> learnedCount; // a count held as text
    std::optional<QString> masteredWordIds;
    std::optional<qint64> lastLearnedIndex;
    std::optional<QString> learningMode; // the mode's wire name
    std::optional<QList<WordMemoryStates>> wordMemoryStates;
    std::optional<QString> lastLearnedWordId;
    std::optional<qint64> lastReviewedIndex;
    QStringList reviewWordIds;
    std::optional<qint64> totalCount;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<qint64> todayLearnedCount;
    std::optional<Wordbook> wordbook;

    static Result<LearningRecordBean> fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const LearningRecordBean &) const = default;
};
