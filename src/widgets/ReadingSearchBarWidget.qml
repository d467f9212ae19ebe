import QtQuick
import Queyan.Widgets

// The article list's search bar: every change searches, with a search button.
//   ReadingSearchBarWidget { searchQuery: c.query; onChanged: q => c.search(q); onClear: c.clearSearch() }
UnifiedSearchBar {
    property string searchQuery

    objectName: "readingSearchBar"
    initialText: searchQuery
    hintText: "搜索文章标题或内容..."
    showSearchButton: true
    showRefreshButton: false
}
