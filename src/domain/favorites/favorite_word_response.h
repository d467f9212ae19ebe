#pragma once

#include "base/model/json_fields.h"

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>
#include <qqmlintegration.h>

#include <optional>

// One favourite word: the server's record id (the favourite id), the word it
// points to (word type, word id) and the category it is filed in.
struct FavoriteWordResponse
{
    Q_GADGET
    QML_VALUE_TYPE(favoriteWordResponse)
    Q_PROPERTY(qint64 id MEMBER id CONSTANT)
    Q_PROPERTY(qint64 categoryId MEMBER categoryId CONSTANT)
    Q_PROPERTY(QString categoryName MEMBER categoryName CONSTANT)
    Q_PROPERTY(QString wordType MEMBER wordType CONSTANT)
    Q_PROPERTY(QString wordId MEMBER wordId CONSTANT)
    Q_PROPERTY(QString wordText MEMBER wordText CONSTANT)
    Q_PROPERTY(QString translation MEMBER translation CONSTANT)
    Q_PROPERTY(QString partOfSpeech MEMBER partOfSpeech CONSTANT)
    Q_PROPERTY(QString pronunciation MEMBER pronunciation CONSTANT)
    Q_PROPERTY(QString notes READ notesText CONSTANT)
    Q_PROPERTY(QDateTime createdAt MEMBER createdAt CONSTANT)

public:
    qint64 id = 0;
    qint64 categoryId = 0;
    QString categoryName;
    QString wordType;
    QString wordId;
    QString wordText;
    QString translation;
    QString partOfSpeech;
    QString pronunciation;
    std::optional<QString> notes;
    QDateTime createdAt;

    QString notesText() const { return notes.value_or(QString()); }

    // A value of another kind than the record's (a text "id", a numeric
    // "wordId") fails the record; a "createdAt" that is missing or does not
    // parse reads as now.
    static Result<FavoriteWordResponse> fromJson(const Json &json);
    bool operator==(const FavoriteWordResponse &) const = default;
};

// The request bodies of the favourites endpoints.
struct CheckWordFavoritedRequest
{
    QString wordType;
    QString wordId;
    Json toJson() const;
};

struct FavoriteWordPageRequest
{
    int current = 1;
    int size = 100;
    std::optional<qint64> categoryId;
    std::optional<QString> wordType;
    std::optional<QString> keyword;
    Json toJson() const;
};

struct FavoriteWordRequest
{
    qint64 categoryId = 0;
    QString wordType;
    QString wordId;
    QString notes;
    Json toJson() const;
};

struct DeleteFavoriteWordRequest
{
    qint64 favoriteId = 0;
    Json toJson() const;
};

struct CreateFavoriteCategoryRequest
{
    QString categoryName;
    std::optional<QString> description;
    Json toJson() const;
};

struct DeleteFavoriteCategoryRequest
{
    qint64 categoryId = 0;
    Json toJson() const;
};
