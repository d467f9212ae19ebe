/*
 * Registers what "/favorites" needs, from the bottom up: the API over HttpUtils, the service, then
 * both controllers. The controllers fetch the service through FavoriteWordService::to() when they
 * load, so it is put first.
 */
#pragma once

#include "framework/binding.h"
#include "base/http_utils.h"
#include "modules/favorites/favorite_word_api.h"
#include "modules/favorites/favorite_word_service.h"
#include "modules/favorites/favorite_words_controller.h"
#include "modules/favorites/favorite_category_controller.h"

// "/favorites".
class FavoritesBinding : public Binding
{
public:
    void dependencies(const RouteInstance &) override
    {
        put(new FavoriteWordApi(HttpUtils::instance()));
        put(new FavoriteWordService);
        put(new FavoriteWordsController);
        put(new FavoriteCategoryController);
    }
};
