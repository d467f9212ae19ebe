#pragma once

#include "base/api_client.h"
#include "domain/favorites/favorite_word_response.h"

#include <QObject>
#include <qqmlintegration.h>

// Favourite-word endpoints of the application server. The answers come as
// they arrived (object, list, boolean, number or text) in `data`, with no
// envelope read: each caller has its own rules for them.
class FavoriteWordApi : public QObject, public ApiClient
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Comes from the registry")

public:
    using Answer = ApiResult<Json>;

    explicit FavoriteWordApi(HttpUtils *http = nullptr, QObject *parent = nullptr) : QObject(parent), ApiClient(http) {}

    QCoro::Task<Answer> checkWordFavorited(CheckWordFavoritedRequest request) const
    {
        return send(QStringLiteral("/api/favorites/words/check"), request.toJson());
    }
    QCoro::Task<Answer> getFavoriteWords(FavoriteWordPageRequest request) const
    {
        return send(QStringLiteral("/api/favorites/words/list"), request.toJson());
    }
    QCoro::Task<Answer> favoriteWord(FavoriteWordRequest request) const
    {
        return send(QStringLiteral("/api/favorites/words/favorite"), request.toJson());
    }
    QCoro::Task<Answer> unfavoriteWord(DeleteFavoriteWordRequest request) const
    {
        return send(QStringLiteral("/api/favorites/words/unfavorite"), request.toJson());
    }
    QCoro::Task<Answer> getFavoriteCategories() const
    {
        return send(QStringLiteral("/api/favorites/categories/list"), Json::object());
    }
    QCoro::Task<Answer> createFavoriteCategory(CreateFavoriteCategoryRequest request) const
    {
        return send(QStringLiteral("/api/favorites/categories/create"), request.toJson());
    }
    QCoro::Task<Answer> deleteFavoriteCategory(DeleteFavoriteCategoryRequest request) const
    {
        return send(QStringLiteral("/api/favorites/categories/delete"), request.toJson());
    }

private:
    // The whole answer as `data`; JSON null leaves it absent.
    static Result<ApiResponse<Json>> asIs(const std::optional<Json> &json)
    {
        ApiResponse<Json> response;
        if (json)
            response.data = *json;
        return response;
    }
    QCoro::Task<Answer> send(QString path, Json body) const { return post<Json>(std::move(path), std::move(body), &asIs); }
};
