/*
 * Wraps the favourite-category request as a coroutine over ApiClient, so callers await a typed
 * list instead of handling JSON.
 */
#pragma once

#include "base/api_client.h"
#include "base/bean/favorite_category_response.h"

#include <QObject>
#include <qqmlintegration.h>

// Favourite-word endpoints of the application server.
class FavoriteWordApi : public QObject, public ApiClient
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Comes from the registry")

public:
    // A null http is passed on as it is; what it means is up to ApiClient.
    explicit FavoriteWordApi(HttpUtils *http = nullptr, QObject *parent = nullptr) : QObject(parent), ApiClient(http) {}

    // POST "/api/favorites/categories/list" with an empty object.
    QCoro::Task<ApiResult<QList<FavoriteCategoryResponse>>> getFavoriteCategories() const
    {
        // listFromJson must produce the list type named in the template argument.
        return post<QList<FavoriteCategoryResponse>>(QStringLiteral("/api/favorites/categories/list"),
                                                     Json::object(), &FavoriteCategoryResponse::listFromJson);
    }
};
