/*
 * Holds the data exchanged when learned words are fetched: the request with its filters and
 * sorting, one word, and a page of words with its paging fields. A request is turned into JSON and
 * sent, and the answer is decoded into a page whose words then reach QML as value types. Members
 * keep an absent value apart from an empty one where they are optional, and private accessors
 * translate that absence into what QML can test.
 */
#pragma once

#include "base/model/json_fields.h"
#include "base/model/page_fields.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

// One word of the learner's record, across all books and modes.
struct LearnedWordDto
{
    Q_GADGET
    QML_VALUE_TYPE(learnedWord)
    Q_PROPERTY(QString wordId MEMBER wordId)
    Q_PROPERTY(QString word MEMBER word)
    Q_PROPERTY(QString translation MEMBER translation)
    // Optional texts read as null in QML when absent.
    Q_PROPERTY(QVariant pronunciation READ pronunciationValue)
    Q_PROPERTY(QVariant partOfSpeech READ partOfSpeechValue)
    Q_PROPERTY(QVariant difficulty READ difficultyValue)
    Q_PROPERTY(QVariant examples READ examplesValue)
    Q_PROPERTY(QVariant exampleTranslation READ exampleTranslationValue)
    Q_PROPERTY(QStringList tags MEMBER tags)
    Q_PROPERTY(QString learningMode MEMBER learningMode)
    Q_PROPERTY(QString wordbookId MEMBER wordbookId)
    Q_PROPERTY(QString wordbookTitle MEMBER wordbookTitle)
    Q_PROPERTY(int memoryStage READ memoryStageValue)
    Q_PROPERTY(bool isMastered MEMBER isMastered)
    // Invalid when absent.
    Q_PROPERTY(QDateTime nextReviewDate READ nextReviewDateValue)
    Q_PROPERTY(QDateTime firstLearnedAt READ firstLearnedAtValue)
    Q_PROPERTY(QDateTime lastLearnedAt READ lastLearnedAtValue)

public:
    QString wordId;
    QString word;
    QString translation;
    std::optional<QString> pronunciation;
    std::optional<QString> partOfSpeech;
    std::optional<QString> difficulty;
    std::optional<QString> examples;
    std::optional<QString> exampleTranslation;
    QStringList tags;
    // Decoded and written like the other texts, but not declared as a property, so QML does not
    // see it.
    std::optional<QString> imageUrl;
    QString learningMode;
    QString wordbookId;
    QString wordbookTitle;
    // Kept in 64 bits here and narrowed to int for QML, so stages are taken to lie within int's
    // range.
    qint64 memoryStage = 0;
    std::optional<QDateTime> nextReviewDate;
    bool isMastered = false;
    std::optional<QDateTime> firstLearnedAt;
    std::optional<QDateTime> lastLearnedAt;

    // A date that does not parse reads as absent; a value of the wrong kind fails.
    static Result<LearnedWordDto> fromJson(const Json &json);
    Json toJson() const;
    // Compares all members, imageUrl and the dates included, so two records of the same wordId
    // differ as soon as one field does.
    bool operator==(const LearnedWordDto &) const = default;

private:
    // The accessors can stay private because the meta-object code that calls them belongs to the
    // struct itself.
    QVariant pronunciationValue() const { return optional(pronunciation); }
    QVariant partOfSpeechValue() const { return optional(partOfSpeech); }
    QVariant difficultyValue() const { return optional(difficulty); }
    QVariant examplesValue() const { return optional(examples); }
    QVariant exampleTranslationValue() const { return optional(exampleTranslation); }
    int memoryStageValue() const { return int(memoryStage); }
    // A default-made QDateTime is invalid, so callers test isValid() to learn whether there was a
    // date.
    QDateTime nextReviewDateValue() const { return nextReviewDate.value_or(QDateTime()); }
    QDateTime firstLearnedAtValue() const { return firstLearnedAt.value_or(QDateTime()); }
    QDateTime lastLearnedAtValue() const { return lastLearnedAt.value_or(QDateTime()); }
    static QVariant optional(const std::optional<QString> &text)
    {
        // A variant holding nullptr arrives in QML as null, whereas a default QVariant would
        // arrive as undefined. An empty but present text stays an empty string.
        return text ? QVariant(*text) : QVariant::fromValue(nullptr);
    }
};

// The body of "/api/learning/learned-words".
struct LearnedWordsRequestDto
{
    // Absent means no restriction; an empty text has the same effect, since toJson skips both.
    std::optional<QString> learningMode;
    std::optional<QString> wordbookId;
    bool masteredOnly = false;
    bool reviewOnly = false;
    // Pages are counted from 1.
    int page = 1;
    int pageSize = 20;
    // With the order below, the words learned most recently come first by default.
    QString sortBy = QStringLiteral("lastLearnedAt");
    QString sortOrder = QStringLiteral("desc");

    // Empty or absent filters are left out.
    Json toJson() const;
};

// One page of the learned words.
struct LearnedWordsResponseDto : PageFields
{
    // In the order of the answer; empty when the answer has no list.
    QList<LearnedWordDto> learnedWords;

    // Fills the words and the inherited paging fields from one JSON object.
    static Result<LearnedWordsResponseDto> fromJson(const Json &json);
    Json toJson() const;
};
