#pragma once

#include "base/model/json_fields.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <qqmlintegration.h>

#include <optional>

// The records of one dictionary entry. Decoders take a missing key or null
// as the member's default and fail on a value of another kind; encoders
// write absent values as null, so decoding an encoded entry gives it back.

struct Pronunciation
{
    QString transcription;

    static Result<Pronunciation> fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const Pronunciation &) const = default;
};

struct Grammar
{
    std::optional<QString> partOfSpeech;
    std::optional<QString> gender;
    std::optional<QString> grammaticalCase;
    std::optional<QString> tense;
    std::optional<QStringList> inflections;

    static Result<Grammar> fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const Grammar &) const = default;
};

// One Ruzezon line with its Chinese line.
struct Example
{
    QString russian;
    QString chinese;

    static Result<Example> fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const Example &) const = default;
};

struct Usage
{
    QList<Example> examples;
    QList<Example> expressions;
    QList<Example> contexts;

    static Result<Usage> fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const Usage &) const = default;
};

struct RelatedWords
{
    QStringList synonyms;
    QStringList antonyms;
    QStringList wordFamily;

    bool hasAnyWords() const { return !synonyms.isEmpty() || !antonyms.isEmpty() || !wordFamily.isEmpty(); }

    static Result<RelatedWords> fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const RelatedWords &) const = default;
};

struct AIExplanation
{
    QString detailedMeaning;
    QString usageGuide;
    QString learningTips;
    QString commonMistakes;

    static Result<AIExplanation> fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const AIExplanation &) const = default;
};

struct SentenceAnalysis
{
    QString directTranslation;
    QString grammarAnalysis;
    QString structure;
    QStringList idiomsExplained;

    static Result<SentenceAnalysis> fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const SentenceAnalysis &) const = default;
};

// A titled table of text cells (declension or conjugation).
struct TableData
{
    QString title;
    QList<QStringList> rows;

    static Result<TableData> fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const TableData &) const = default;
};

// One dictionary entry, as the result cards show it.
struct DictionaryData
{
    Q_GADGET
    QML_VALUE_TYPE(dictionaryData)
    Q_PROPERTY(QString type MEMBER type CONSTANT)
    Q_PROPERTY(QString query MEMBER query CONSTANT)
    Q_PROPERTY(QString originalForm MEMBER originalForm CONSTANT)
    Q_PROPERTY(QString translation MEMBER translation CONSTANT)
    Q_PROPERTY(QString transcription READ transcription CONSTANT)
    Q_PROPERTY(QString russianWord READ russianWord CONSTANT)

public:
    std::optional<qint64> id;
    QString type; // "word" or "sentence"
    QString query; // the server's headword
    QString originalForm;
    std::optional<QString> russian; // filled for Chinese queries
    QString translation;
    Pronunciation pronunciation;
    Grammar grammar;
    std::optional<Usage> usage;
    std::optional<RelatedWords> relatedWords;
    std::optional<QString> etymology;
    std::optional<QString> culturalNotes;
    std::optional<AIExplanation> aiExplanation;
    std::optional<SentenceAnalysis> sentenceAnalysis;
    std::optional<QList<TableData>> tables;

    // The Ruzezon word of the entry for every consumer: `russian` when it is
    // not empty, else the base form.
    QString russianWord() const { return russian && !russian->isEmpty() ? *russian : originalForm; }
    QString transcription() const { return pronunciation.transcription; }

    static Result<DictionaryData> fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const DictionaryData &) const = default;
};
