#pragma once

#include "widgets/feedback/word_feedback_form.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <qqmlintegration.h>

// The records of the result view of one entry, ready for QML.

// A labelled line: a grammar row, a part of the sentence analysis.
struct DictionaryLabeledText
{
    Q_GADGET
    QML_VALUE_TYPE(dictionaryLabeledText)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)

public:
    QString label;
    QString text;
    bool operator==(const DictionaryLabeledText &) const = default;
};

// Synonyms, antonyms or the word family.
struct DictionaryWordGroup
{
    Q_GADGET
    QML_VALUE_TYPE(dictionaryWordGroup)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QStringList words MEMBER words CONSTANT)

public:
    QString label;
    QStringList words;
    bool operator==(const DictionaryWordGroup &) const = default;
};

// One part of the detailed explanation, in its own colour.
struct DictionaryExplanationSection
{
    Q_GADGET
    QML_VALUE_TYPE(dictionaryExplanationSection)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString color MEMBER color CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QStringList bullets MEMBER bullets CONSTANT)

public:
    QString title;
    QString color;
    QString icon;
    QStringList bullets;
    bool operator==(const DictionaryExplanationSection &) const = default;
};

// One row of the scrolling list: a whole card ("card", named by `card`), or
// a usage card in pieces: its heading ("usageHead", `title` and `icon`) and
// one row per example ("usageRow", the example's lines). `gap` leaves room
// below the row: after a card and after the last row of a usage card.
struct DictionaryResultRow
{
    Q_GADGET
    QML_VALUE_TYPE(dictionaryResultRow)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString card MEMBER card CONSTANT)
    Q_PROPERTY(bool gap MEMBER gap CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString russian MEMBER russian CONSTANT)
    Q_PROPERTY(QString chinese MEMBER chinese CONSTANT)
    Q_PROPERTY(QString russianHtml MEMBER russianHtml CONSTANT)
    Q_PROPERTY(QString chineseHtml MEMBER chineseHtml CONSTANT)

public:
    QString kind;
    QString card;
    bool gap = false;
    QString title;
    QString icon;
    QString russian;
    QString chinese;
    QString russianHtml;
    QString chineseHtml;
    bool operator==(const DictionaryResultRow &) const = default;
};

// What the cards show; without an entry every value is there, empty.
struct DictionaryResultView
{
    Q_GADGET
    QML_VALUE_TYPE(dictionaryResultView)
    Q_PROPERTY(QStringList cards MEMBER cards CONSTANT)
    Q_PROPERTY(QString headword MEMBER headword CONSTANT)
    Q_PROPERTY(QString russianWord MEMBER russianWord CONSTANT)
    Q_PROPERTY(bool isRuzezon MEMBER isRuzezon CONSTANT)
    Q_PROPERTY(QString transcription MEMBER transcription CONSTANT)
    Q_PROPERTY(QString translation MEMBER translation CONSTANT)
    Q_PROPERTY(QString type MEMBER type CONSTANT)
    Q_PROPERTY(QString partOfSpeech MEMBER partOfSpeech CONSTANT)
    Q_PROPERTY(bool hasPartOfSpeech MEMBER hasPartOfSpeech CONSTANT)
    Q_PROPERTY(QList<DictionaryLabeledText> grammarRows MEMBER grammarRows CONSTANT)
    Q_PROPERTY(QList<DictionaryWordGroup> related MEMBER related CONSTANT)
    Q_PROPERTY(QString etymology MEMBER etymology CONSTANT)
    Q_PROPERTY(QString culturalNotes MEMBER culturalNotes CONSTANT)
    Q_PROPERTY(QList<DictionaryExplanationSection> explanation MEMBER explanation CONSTANT)
    Q_PROPERTY(QList<DictionaryLabeledText> sentence MEMBER sentence CONSTANT)

public:
    QStringList cards; // the names of the cards, in the order they are drawn
    QString headword;
    QString russianWord;
    bool isRuzezon = false;
    QString transcription;
    QString translation;
    QString type;
    QString partOfSpeech;
    bool hasPartOfSpeech = false;
    QList<DictionaryLabeledText> grammarRows;
    QList<DictionaryWordGroup> related;
    QString etymology;
    QString culturalNotes;
    QList<DictionaryExplanationSection> explanation;
    QList<DictionaryLabeledText> sentence;
    // The list the view scrolls, so only what is on screen is built.
    QList<DictionaryResultRow> rows;
    // What a report of the entry adds: the query type and the part of speech.
    FeedbackInfo feedbackExtra;
    bool operator==(const DictionaryResultView &) const = default;
};
