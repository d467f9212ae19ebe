/*
 * Describes the favourites feature as one route plus a sign-out hook. The route lists the word
 * binding ahead of the two page controllers, and the hook removes the words controller from the
 * registry, with the words it has loaded.
 */
#include "favorites_feature.h"

#include "domain/favorites/favorite_words_binding.h"
#include "framework/registry.h"
#include "modules/favorites/favorite_category_controller.h"
#include "modules/favorites/favorite_words_controller.h"

Feature favoritesFeature()
{
    Feature feature(QStringLiteral("Queyan.Favorites"));
    feature.routes = {
        feature.route(QStringLiteral("/favorites"), QStringLiteral("我的收藏"), QStringLiteral("FavoriteWordsPage"),
            {favoriteWordsBinding(), makeBinding({
                bind::put<FavoriteWordsController>(),
                bind::put<FavoriteCategoryController>(),
            })}),
    };
    feature.onSignOut = [] { Registry::instance().remove<FavoriteWordsController>(); };
    return feature;
}
