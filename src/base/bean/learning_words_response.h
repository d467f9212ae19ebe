#pragma once

#include "base/model/json_fields.h"

#include <QList>
#include <QString>

#include <optional>

// One word of a learning batch.
struct LearningWordData
{
    QString id;
    QString word;
    QString translation;
    std::optional<QString> pronunciation;
    std::optional<QString> examples; // the example sentence
    std::optional<QString> exampleTranslation;

    static Result<LearningWordData> fromJson(const Json &json);
};

// The words a learning session receives.
struct LearningWordsResponse
{
    QList<LearningWordData> words;
    qint64 totalCount = 0; // the number of words when the server sends none
    qint64 learnedCount = 0;
    qint64 reviewCount = 0;
    double progressPercentage = 0;

    // The "data" of the answer: a list of words, an object with "words", or
    // an object whose "data" holds "words". Never fails: what cannot be read
    // is logged and skipped, or gives the empty batch.
    static LearningWordsResponse fromJson(const Json &json);
};
