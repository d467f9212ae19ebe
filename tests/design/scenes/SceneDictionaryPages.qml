import QtQuick
import QtQuick.Controls
import Queyan.Design
import Queyan.Widgets
import Queyan.Dictionary
// The dictionary's help page as it opens, and its history page with no history.
Window {
    width: 900; height: 700
    color: ThemeService.theme.scaffoldBackground
    Row {
        anchors.fill: parent
        spacing: 20
        DictionaryHelpPage { width: 440; height: parent.height }
        DictionaryHistoryPage { width: 440; height: parent.height }
    }
}
