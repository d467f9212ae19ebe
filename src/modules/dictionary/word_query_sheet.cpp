/*
 * Registers the QML sheet for word queries together with the bindings it needs.
 */
#include "word_query_sheet.h"

#include "domain/dictionary/word_query_bottom_sheet_manager.h"
#include "domain/favorites/favorite_words_binding.h"
#include "modules/dictionary/dictionary_controller.h"

namespace WordQuerySheet {

QList<BindingPtr> bindings()
{
    // Static, so repeated calls hand out the same controller binding instead of making a new one.
    static const BindingPtr controller = makeBinding({bind::permanent<DictionaryController>()});
    return {controller, favoriteWordsBinding()};
}

void install()
{
    WordQueryBottomSheetManager::setSheet(QUrl(QStringLiteral("qrc:/qt/qml/Queyan/Dictionary/WordQueryBottomSheet.qml")),
                                          bindings());
}

} // namespace WordQuerySheet
