/*
 * Ties each favourites operation to its path, its request body and the reader for the answer. With
 * zeroOr2000 the policy judges the status; with wholeBody the reader gets the entire body and
 * judges it alone. The two calls that add a record, favoriteWord and createFavoriteCategory, go
 * through postOnce, the reads and removals through post.
 */
#include "favorite_word_api.h"

QCoro::Task<ApiResult<bool>> FavoriteWordApi::checkWordFavorited(CheckWordFavoritedRequest request) const
{
    // The status plays no part here: {"code": 500} has no "data", so favorited reads it as false
    // and not as a failure.
    return post(QStringLiteral("/api/favorites/words/check"), request.toJson(),
                Envelope::wholeBody(&FavoriteAnswers::favorited));
}

QCoro::Task<ApiResult<FavoriteAnswers::WordPage>> FavoriteWordApi::getFavoriteWords(
    FavoriteWordPageRequest request) const
{
    return post(QStringLiteral("/api/favorites/words/list"), request.toJson(),
                Envelope::zeroOr2000(&FavoriteAnswers::WordPage::fromBody));
}

QCoro::Task<ApiResult<FavoriteAnswers::Change>> FavoriteWordApi::favoriteWord(FavoriteWordRequest request) const
{
    // The reader weighs the status itself, because it also accepts an object without an envelope,
    // which zeroOr2000 would refuse.
    return postOnce(QStringLiteral("/api/favorites/words/favorite"), request.toJson(),
                Envelope::wholeBody(&FavoriteAnswers::Change::favoured));
}

QCoro::Task<ApiResult<FavoriteAnswers::Change>> FavoriteWordApi::unfavoriteWord(DeleteFavoriteWordRequest request) const
{
    return post(QStringLiteral("/api/favorites/words/unfavorite"), request.toJson(),
                Envelope::zeroOr2000(&FavoriteAnswers::Change::fromBody));
}

QCoro::Task<ApiResult<FavoriteAnswers::Categories>> FavoriteWordApi::getFavoriteCategories() const
{
    return post(QStringLiteral("/api/favorites/categories/list"), Json::object(),
                Envelope::zeroOr2000(&FavoriteAnswers::Categories::fromBody));
}

QCoro::Task<ApiResult<FavoriteCategoryResponse>> FavoriteWordApi::createFavoriteCategory(
    CreateFavoriteCategoryRequest request) const
{
    return postOnce(QStringLiteral("/api/favorites/categories/create"), request.toJson(),
                Envelope::zeroOr2000(&FavoriteAnswers::createdCategory));
}

QCoro::Task<ApiResult<FavoriteAnswers::Change>> FavoriteWordApi::deleteFavoriteCategory(
    DeleteFavoriteCategoryRequest request) const
{
    // The reader is fromObject and not fromBody, so a bare true does not count as a deleted
    // category.
    return post(QStringLiteral("/api/favorites/categories/delete"), request.toJson(),
                Envelope::zeroOr2000(&FavoriteAnswers::Change::fromObject));
}
