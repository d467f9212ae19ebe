#pragma once

#include "base/model/json_fields.h"
#include "domain/wordbook/ruzezon_word.h"

#include <QDateTime>
#include <QList>

#include <optional>

// A word book the user made.
struct CustomWordbook
{
    QString wordbookId;
    QString title;
    std::optional<QString> description;
    QString difficulty = QStringLiteral("初级");
    QString category = QStringLiteral("其它");
    qint64 isPublic = 0;
    std::optional<QString> coverImageUrl;
    QString userId;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    qint64 wordCount = 0;
    std::optional<QList<RuzezonWord>> words;

    static Result<CustomWordbook> fromJson(const Json &json);
};
