import QtQuick
import Queyan.Widgets

// The word-book store's search bar, with a refresh button instead of a search button.
//   VocabularySearchBarWidget { searchQuery: c.query; onChanged: q => c.filter(q); onRefresh: c.reload() }
UnifiedSearchBar {
    property string searchQuery

    objectName: "vocabularySearchBar"
    initialText: searchQuery
    hintText: "搜索您想要的词书..."
    showSearchButton: false
    showRefreshButton: true
}
