#pragma once

#include "base/api_client.h"
#include "domain/favorites/favorite_answers.h"

// Favourite-word endpoints of the application server. A change counts only
// on the server's positive sign (ZeroOr2000: "success" true, or without
// "success" a "code" of 2000 or 0); the check reads no envelope.
class FavoriteWordApi : public ApiClient
{
public:
    using ApiClient::ApiClient;

    // POST "/api/favorites/words/check".
    QCoro::Task<ApiResult<bool>> checkWordFavorited(CheckWordFavoritedRequest request) const;
    // POST "/api/favorites/words/list".
    QCoro::Task<ApiResult<FavoriteAnswers::WordPage>> getFavoriteWords(FavoriteWordPageRequest request) const;
    // POST "/api/favorites/words/favorite".
    QCoro::Task<ApiResult<FavoriteAnswers::Change>> favoriteWord(FavoriteWordRequest request) const;
    // POST "/api/favorites/words/unfavorite".
    QCoro::Task<ApiResult<FavoriteAnswers::Change>> unfavoriteWord(DeleteFavoriteWordRequest request) const;
    // POST "/api/favorites/categories/list" {}.
    QCoro::Task<ApiResult<FavoriteAnswers::Categories>> getFavoriteCategories() const;
    // POST "/api/favorites/categories/create".
    QCoro::Task<ApiResult<FavoriteCategoryResponse>> createFavoriteCategory(
        CreateFavoriteCategoryRequest request) const;
    // POST "/api/favorites/categories/delete".
    QCoro::Task<ApiResult<FavoriteAnswers::Change>> deleteFavoriteCategory(DeleteFavoriteCategoryRequest request) const;
};
