/*
 * Builds the favourites service's binding once, on the first call, and shares it afterwards.
 */
#include "favorite_words_binding.h"

#include "domain/favorites/favorite_word_service.h"

BindingPtr favoriteWordsBinding()
{
    static const BindingPtr binding = makeBinding({bind::put<FavoriteWordService>()});
    return binding;
}
