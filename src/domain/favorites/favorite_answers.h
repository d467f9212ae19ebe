#pragma once

#include "domain/favorites/favorite_category_response.h"
#include "domain/favorites/favorite_word_response.h"

#include <QList>
#include <QStringList>

// The bodies of the favourites endpoints, read whole (their envelope is
// read by the policy ZeroOr2000). A failure's text is the log line the
// service writes for it.
namespace FavoriteAnswers {

// Whether the word is a favourite: a bare boolean, a text "true" in any case,
// or "data" as a boolean or as {"favorited": boolean}; anything else is no.
Result<bool> favorited(const Json &body);

// No record. A server may answer a change with a bare JSON value (`true`)
// instead of an envelope; only `false` and what is no JSON at all (a text,
// an error page) say no.
struct Change
{
    // A body without envelope (an object's status is the policy's).
    static Result<Change> fromBody(const Json &body);
    // The whole answer of a favouring: an object says no only by a "success"
    // that is not true or, without one, a "code" other than 0 or 2000.
    static Result<Change> favoured(const Json &body);
    // Only an envelope counts (deleting a category).
    static Result<Change> fromObject(const Json &body);
};

// One page of favourites: "data" is the list, or an object with "records".
// One record that cannot be read fails the page: a part of it would pass for
// all of it.
struct WordPage
{
    QList<FavoriteWordResponse> words;
    bool directList = false; // "data" was the list itself

    static Result<WordPage> fromBody(const Json &body);
};

// The categories: a bare list, or "data" as the list. Elements that are no
// object are skipped, those that cannot be read are left out with their error.
struct Categories
{
    QList<FavoriteCategoryResponse> items;
    QStringList itemErrors;

    static Result<Categories> fromBody(const Json &body);
};

// The created category from "data". No "data" fails with an empty text (the
// server's message says why); one that cannot be read with "数据解析错误".
Result<FavoriteCategoryResponse> createdCategory(const Json &body);

} // namespace FavoriteAnswers
