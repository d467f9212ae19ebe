#pragma once

#include "domain/wordbook/custom_wordbook.h"
#include "domain/wordbook/ruzezon_word.h"
#include "domain/wordbook/wordbook_words.h"

#include <QColor>
#include <QObject>
#include <qqmlintegration.h>

#include <memory>

// What QML sees of a word that a list holds: the list's own record, shared,
// never copied, so that two rows are the same word only when they hold the
// same record. Absent texts read as empty.
struct RuzezonWordRow
{
    Q_GADGET
    QML_VALUE_TYPE(ruzezonWordRow)
    Q_PROPERTY(QString id READ id)
    Q_PROPERTY(QString word READ word)
    Q_PROPERTY(QString translation READ translation)
    Q_PROPERTY(QString pronunciation READ pronunciation)
    Q_PROPERTY(QString explanation READ explanation)
    // Whether the record carries one at all: an empty one is still carried.
    Q_PROPERTY(bool hasPronunciation READ hasPronunciation)
    Q_PROPERTY(bool hasExplanation READ hasExplanation)
    Q_PROPERTY(QString exampleSentence READ exampleSentence)
    Q_PROPERTY(QString exampleTranslation READ exampleTranslation)
    Q_PROPERTY(QString category READ category)
    Q_PROPERTY(QString difficulty READ difficulty)

public:
    std::shared_ptr<const RuzezonWord> record;

    QString id() const { return record ? record->id : QString(); }
    QString word() const { return record ? record->word : QString(); }
    QString translation() const { return record ? record->translation : QString(); }
    QString pronunciation() const { return textOf(&RuzezonWord::pronunciation); }
    QString explanation() const { return textOf(&RuzezonWord::explanation); }
    QString exampleSentence() const { return textOf(&RuzezonWord::exampleSentence); }
    QString exampleTranslation() const { return textOf(&RuzezonWord::exampleTranslation); }
    QString category() const { return textOf(&RuzezonWord::category); }
    QString difficulty() const { return textOf(&RuzezonWord::difficulty); }
    bool hasPronunciation() const { return record && record->pronunciation.has_value(); }
    bool hasExplanation() const { return record && record->explanation.has_value(); }

    bool operator==(const RuzezonWordRow &other) const { return record == other.record; }

private:
    QString textOf(std::optional<QString> RuzezonWord::*field) const
    {
        return record ? ((*record).*field).value_or(QString()) : QString();
    }
};

// The same for a custom word book; it is what the route that manages a
// book's words takes as its "book".
struct CustomWordbookRow
{
    Q_GADGET
    QML_VALUE_TYPE(customWordbookRow)
    Q_PROPERTY(QString id READ id)
    Q_PROPERTY(QString title READ title)
    Q_PROPERTY(QString description READ description)
    Q_PROPERTY(bool hasDescription READ hasDescription)
    Q_PROPERTY(QString difficulty READ difficulty)
    Q_PROPERTY(QString category READ category)
    Q_PROPERTY(int isPublic READ isPublic)
    Q_PROPERTY(bool isPublicBook READ isPublicBook)
    Q_PROPERTY(QString coverImageUrl READ coverImageUrl)
    Q_PROPERTY(QString userId READ userId)
    Q_PROPERTY(QDateTime createdAt READ createdAt)
    Q_PROPERTY(QDateTime updatedAt READ updatedAt)
    Q_PROPERTY(qint64 wordCount READ wordCount)
    Q_PROPERTY(QColor categoryColor READ categoryColor)

public:
    std::shared_ptr<const CustomWordbook> record;

    QString id() const { return record ? record->id : QString(); }
    QString title() const { return record ? record->title : QString(); }
    QString description() const { return record ? record->description.value_or(QString()) : QString(); }
    bool hasDescription() const { return record && record->description; }
    QString difficulty() const { return record ? record->difficulty : QString(); }
    QString category() const { return record ? record->category : QString(); }
    int isPublic() const { return record ? int(record->isPublic) : 0; }
    bool isPublicBook() const { return record && record->isPublicBook(); }
    QString coverImageUrl() const { return record ? record->coverImageUrl.value_or(QString()) : QString(); }
    QString userId() const { return record ? record->userId : QString(); }
    QDateTime createdAt() const { return record ? record->createdAtTime() : QDateTime(); }
    QDateTime updatedAt() const { return record ? record->updatedAtTime() : QDateTime(); }
    qint64 wordCount() const { return record ? record->wordCount : 0; }
    QColor categoryColor() const { return record ? record->categoryColor() : QColor(); }

    bool operator==(const CustomWordbookRow &other) const { return record == other.record; }
};

// Rows over records: each record is moved into the row's shared instance.
QList<RuzezonWordRow> rowsOf(QList<RuzezonWord> words);
QList<CustomWordbookRow> rowsOf(QList<CustomWordbook> books);
// The words of a word-book page, as RuzezonWordDto::toRuzezonWord makes them.
QList<RuzezonWordRow> rowsOf(const QList<RuzezonWordDto> &words);
