#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <optional>

struct LearningRecordBean;
struct LearningWordData;

// One word of a study-plan batch; absent texts of the server are "".
struct TodayWordDto
{
    QString id;
    QString word;
    QString translation;
    QString pronunciation;
    QString exampleSentence;
    QString exampleTranslation;
    QString partOfSpeech; // the server's label, as LearningWordData keeps it

    static TodayWordDto fromLearningWord(const LearningWordData &word);
    bool operator==(const TodayWordDto &) const = default;
};

// One batch of words: the server's total for the request and this batch.
struct TodayWordsPage
{
    qint64 total = 0;
    QList<TodayWordDto> items;
};

// One word book the learner studies, as the word-book selector lists it.
struct WordbookBrief
{
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    // null when the book names no category
    Q_PROPERTY(QVariant category READ categoryValue CONSTANT)

public:
    QString id;
    QString title;
    std::optional<QString> category;

    // The record's word book; nothing when the record has none or its id is empty.
    static std::optional<WordbookBrief> fromLearningRecord(const LearningRecordBean &record);

    QVariant categoryValue() const { return category ? QVariant(*category) : QVariant(); }
    bool operator==(const WordbookBrief &) const = default;
};
Q_DECLARE_METATYPE(WordbookBrief)
