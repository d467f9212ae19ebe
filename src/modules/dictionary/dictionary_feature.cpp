#include "dictionary_feature.h"

#include "domain/favorites/favorite_words_binding.h"
#include "modules/dictionary/dictionary_controller.h"
#include "modules/dictionary/word_query_sheet.h"

namespace {
// The word the page looks up.
QVariantMap searchWordOf(const RouteInstance &opened)
{
    const QString word = DictionaryController::routeWord(&opened);
    return word.isEmpty() ? QVariantMap() : QVariantMap{{QStringLiteral("searchWord"), word}};
}
} // namespace

Feature dictionaryFeature()
{
    Feature feature(QStringLiteral("Queyan.Dictionary"));
    // The tab's controller lives as long as the process; the favourites
    // service is shared with the favourites page.
    const BindingPtr dictionaryBinding = makeBinding({bind::permanent<DictionaryController>()});
    feature.routes = {
        feature.route(QStringLiteral("/dictionary"), QStringLiteral("俄语词典"), QStringLiteral("DictionaryPage"), {dictionaryBinding, favoriteWordsBinding()},
                      searchWordOf),
    };
    feature.homeTab = HomeTab {3, feature.page(QStringLiteral("DictionaryPage")), {dictionaryBinding, favoriteWordsBinding()}};
    // Tapped words on every page open the sheet over this controller.
    feature.services = {AppService::call(StartupSlot::root(40), &WordQuerySheet::install)};
    return feature;
}
