#pragma once

#include "base/model/json_fields.h"

#include <QDateTime>
#include <QList>
#include <QRandomGenerator>
#include <QString>

#include <optional>

// One answer option of a learning question.
struct LearningOption
{
    QString text;
    bool isCorrect = false;
    // On the correct option "词性: " and the word's part of speech.
    std::optional<QString> explanation;
    std::optional<QString> audioUrl; // never filled; written as null

    // Every word leaves with this many options.
    static constexpr qsizetype perWord = 4;
    // Placeholders "选项1", "选项2"… (numbered by position) up to perWord,
    // for when nothing else fits.
    static void appendFillers(QList<LearningOption> &options, const std::optional<QString> &explanation);

    Json toJson() const;
    bool operator==(const LearningOption &) const = default;
};

// One word of a learning batch. Values are strict: a text key holding a
// number fails the word, and the batch skips it.
struct LearningWordData
{
    QString id; // "wordId", else "id"
    QString word;
    QString translation; // the correct option's text
    std::optional<QString> pronunciation;
    std::optional<QString> partOfSpeech; // "名词", "noun", "n." or a tag such as "NOUN"
    std::optional<QString> explanation;
    std::optional<QString> description;
    std::optional<QString> exampleSentence; // read from "examples"
    std::optional<QString> exampleTranslation;
    std::optional<QString> audioUrl; // "audioUrl", else "imageUrl"
    QList<LearningOption> options;
    bool isLearned = false;
    qint64 reviewCount = 0;
    std::optional<QDateTime> lastReviewTime;

    // The word with its correct option only; the batch adds the others.
    static Result<LearningWordData> fromJson(const Json &json);
    Json toJson() const;
    // The word's correct option as the batch and the question builder make it.
    LearningOption correctOption() const;
    LearningWordData withOptions(QList<LearningOption> newOptions) const;
    bool operator==(const LearningWordData &) const = default;
};

// The words of one learning session with the server's counters.
struct LearningWordsResponse
{
    QList<LearningWordData> words; // each with four options
    qint64 totalCount = 0; // the number of words when the server sends none
    qint64 learnedCount = 0;
    qint64 reviewCount = 0;
    double progressPercentage = 0;

    // The "data" of the answer: a list of words, an object with "words", or
    // an object whose "data" holds "words"; counters from the object itself.
    // Never fails: a word that cannot be read is skipped, anything else that
    // cannot be read gives the empty batch.
    static LearningWordsResponse fromJson(const Json &json);
    static LearningWordsResponse fromJson(const Json &json, QRandomGenerator &random);
    Json toJson() const;

    // Part-of-speech equality of the batch: nouns, verbs, adjectives, adverbs.
    static bool isSamePartOfSpeech(const QString &a, const QString &b);

    bool operator==(const LearningWordsResponse &) const = default;

private:
    // Three wrong options per word: other words of the batch with the same
    // part of speech first, then the pools; no wrong text twice in a batch.
    static void generateRealWrongOptions(QList<LearningWordData> &words, QRandomGenerator &random);
};
