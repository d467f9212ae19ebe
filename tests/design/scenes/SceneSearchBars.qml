import QtQuick
import QtQuick.Controls
import Queyan.Design
import Queyan.Widgets
// The search bar, its two presets and the loading line; the first bar has the focus.
Window {
    width: 460; height: 520
    color: ThemeService.theme.scaffoldBackground
    Column {
        anchors.fill: parent
        anchors.topMargin: 16
        UnifiedSearchBar {
            id: focused
            objectName: "focusedBar"
            width: parent.width
            initialText: "книга"
            hintText: "输入俄语或中文"
            showSearchButton: true
            showRefreshButton: true
            Component.onCompleted: focused.forceActiveFocus()
        }
        ReadingSearchBarWidget { objectName: "reading"; width: parent.width; searchQuery: "" }
        VocabularySearchBarWidget { objectName: "vocabulary"; width: parent.width; searchQuery: "商务" }
        SearchLoadingWidget {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "正在查询..."
            panelWidth: Ui.dp(220)
            verticalPadding: Ui.dp(14)
        }
    }
}
