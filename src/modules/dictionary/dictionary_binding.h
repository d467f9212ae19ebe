#pragma once

#include "base/http_utils.h"
#include "framework/binding.h"
#include "modules/dictionary/dictionary_controller.h"
#include "modules/favorites/favorite_word_api.h"
#include "modules/favorites/favorite_word_service.h"

// The dictionary tab (run by "/home") and "/dictionary"; what is registered
// already stays, so "/dictionary" over the home shell reuses its controller.
class DictionaryBinding : public Binding
{
public:
    void dependencies(const RouteInstance &) override
    {
        putPermanent(new DictionaryController);
        put(new FavoriteWordApi(HttpUtils::instance()));
        put(new FavoriteWordService);
    }
};
