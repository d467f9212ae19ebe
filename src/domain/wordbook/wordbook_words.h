#pragma once

#include "base/model/json_fields.h"
#include "base/model/page_fields.h"
#include "domain/wordbook/ruzezon_word.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <qqmlintegration.h>

#include <optional>

// One word of a word book's word page. Every member may be missing; one of
// another JSON kind fails the whole page.
struct RuzezonWordDto
{
    Q_GADGET
    QML_VALUE_TYPE(ruzezonWordDto)
    Q_PROPERTY(QString wordId MEMBER wordId)
    Q_PROPERTY(QString word MEMBER word)
    Q_PROPERTY(QString translation MEMBER translation)
    Q_PROPERTY(QString pronunciation READ pronunciationText)
    Q_PROPERTY(QString partOfSpeech READ partOfSpeechText)
    Q_PROPERTY(QString difficulty READ difficultyText)
    Q_PROPERTY(QString examples READ examplesText)
    Q_PROPERTY(QString description READ descriptionText)
    Q_PROPERTY(QString exampleTranslation READ exampleTranslationText)
    Q_PROPERTY(QStringList tags READ tagList)

public:
    QString wordId;
    QString word;
    QString translation;
    std::optional<QString> pronunciation;
    std::optional<QString> partOfSpeech;
    std::optional<QString> difficulty;
    std::optional<QString> examples; // one sentence
    std::optional<QString> description;
    std::optional<QString> exampleTranslation;
    std::optional<QStringList> tags;
    std::optional<QString> imageUrl;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;

    static Result<RuzezonWordDto> fromJson(const Json &json);
    // The example and its translation are not carried over.
    RuzezonWord toRuzezonWord() const;
    bool operator==(const RuzezonWordDto &) const = default;

    QString pronunciationText() const { return pronunciation.value_or(QString()); }
    QString partOfSpeechText() const { return partOfSpeech.value_or(QString()); }
    QString difficultyText() const { return difficulty.value_or(QString()); }
    QString examplesText() const { return examples.value_or(QString()); }
    QString descriptionText() const { return description.value_or(QString()); }
    QString exampleTranslationText() const { return exampleTranslation.value_or(QString()); }
    QStringList tagList() const { return tags.value_or(QStringList()); }
};

// The book a word page belongs to, for the page header.
struct WordbookInfoDto
{
    Q_GADGET
    QML_VALUE_TYPE(wordbookInfoDto)
    Q_PROPERTY(QString wordbookId MEMBER wordbookId)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(qint64 wordCount MEMBER wordCount)
    Q_PROPERTY(QString difficulty READ difficultyText)
    Q_PROPERTY(QString description READ descriptionText)

public:
    QString wordbookId;
    QString title;
    std::optional<QString> description;
    std::optional<QString> coverImageUrl;
    qint64 wordCount = 0;
    std::optional<QString> difficulty;
    std::optional<QString> category;
    bool isPublic = false;
    std::optional<QString> authorName;
    std::optional<QDateTime> createdAt;

    static Result<WordbookInfoDto> fromJson(const Json &json);
    bool operator==(const WordbookInfoDto &) const = default;

    QString difficultyText() const { return difficulty.value_or(QString()); }
    QString descriptionText() const { return description.value_or(QString()); }
};

// The "data" of "/api/wordbooks/words": one page of a book's words.
struct WordbookWordsResponse : PageFields
{
    QList<RuzezonWordDto> words;
    WordbookInfoDto wordbookInfo;

    static Result<WordbookWordsResponse> fromJson(const Json &json);
    // The page of a whole answer, from its "data"; none when there is no
    // "data". A body or "data" that is no object fails with why.
    static Result<std::optional<WordbookWordsResponse>> pageOfBody(const Json &body);
};
