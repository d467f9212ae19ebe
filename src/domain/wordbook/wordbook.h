#pragma once

#include "base/model/json_fields.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A word book as the store and the learning records list it. Most fields
// are taken in text form: the server is not consistent about their kinds.
struct Wordbook
{
    std::optional<QString> title;
    std::optional<JsonNumber> isPublic; // 1 means a public book
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<JsonNumber> wordCount;
    std::optional<QString> authorName;
    std::optional<QString> difficulty;
    std::optional<QString> wordbookId;
    std::optional<QString> description;
    std::optional<Json> coverImageUrl; // taken unchanged
    std::optional<QString> category;
    std::optional<QString> reviewStatus;
    std::optional<QStringList> wordIds;
    std::optional<QString> userId;
    bool isAdded = false;

    static Result<Wordbook> fromJson(const Json &json);
    Json toJson() const;
    // The user added the book to the learning plan.
    void setAdded() { isAdded = true; }
    bool operator==(const Wordbook &) const = default;
};

// The books of one store category.
struct WordbooksBean
{
    std::optional<QList<Wordbook>> wordbooks;
    std::optional<QString> category;

    static Result<WordbooksBean> fromJson(const Json &json);
    Json toJson() const;
    bool operator==(const WordbooksBean &) const = default;
};
