#pragma once

#include "base/model/json_fields.h"

#include <QString>
#include <QStringList>

#include <optional>

// The bodies the custom word-book endpoints take (CustomWordbookService).

struct CreateCustomWordbookRequest
{
    QString title;
    std::optional<QString> description;
    QString difficulty;
    QString category;
    qint64 isPublic = 0;

    Json toJson() const;
};

// Only the id and the visibility: the visibility alone changes.
struct UpdateWordbookRequest
{
    QString wordbookId;
    std::optional<QString> title;
    std::optional<QString> description;
    std::optional<QString> difficulty;
    std::optional<QString> category;
    qint64 isPublic = 0;

    Json toJson() const;
};

struct RuzezonWordSearchRequest
{
    QString keyword;
    bool chinese = false;

    Json toJson() const;
};

// Adding and removing words take one shape.
struct WordbookWordIdsRequest
{
    QString wordbookId;
    QStringList wordIds;

    Json toJson() const;
};
using AddWordsToWordbookRequest = WordbookWordIdsRequest;
using RemoveWordsFromWordbookRequest = WordbookWordIdsRequest;

struct WordbookWordsRequest
{
    static constexpr int defaultPageSize = 20;

    QString wordbookId;
    int page = 1;
    int pageSize = defaultPageSize;
    // Sent only when not empty.
    std::optional<QString> keyword;

    Json toJson() const;
};

// Adding a book to the learning plan.
struct AddWordbookRequest
{
    QString wordbookId;

    Json toJson() const;
};
