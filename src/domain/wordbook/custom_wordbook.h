#pragma once

#include "base/model/json_fields.h"
#include "domain/wordbook/ruzezon_word.h"

#include <QColor>
#include <QDateTime>
#include <QList>

#include <optional>

// A word book the user made, as the server lists it. "isPublic" is an
// integer on the wire and here: only 1 is public.
struct CustomWordbook
{
    QString id;
    QString title;
    std::optional<QString> description;
    QString difficulty = QStringLiteral("初级");
    QString category = QStringLiteral("其它");
    qint64 isPublic = 0;
    std::optional<QString> coverImageUrl;
    QString userId;
    // ISO 8601 texts as the server wrote them, so toJson gives back every
    // digit of the fraction (QDateTime keeps milliseconds only). An absent
    // date is the moment of decoding, in local time.
    QString createdAt;
    QString updatedAt;
    qint64 wordCount = 0;
    std::optional<QList<RuzezonWord>> words;

    bool isPublicBook() const { return isPublic == 1; }
    QDateTime createdAtTime() const;
    QDateTime updatedAtTime() const;
    // The colour of the category on cards, chips and previews.
    QColor categoryColor() const;
    static QColor categoryColor(const QString &category);

    // A value of another JSON kind, a date that does not parse or a word of
    // "words" that fails fails the whole book.
    static Result<CustomWordbook> fromJson(const Json &json);
    Json toJson() const;
};
