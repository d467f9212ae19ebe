import QtQuick
import QtQuick.Controls
import Queyan.Design
import Queyan.Widgets

// The sheet's own small view of an entry: headword, transcription and the
// first senses; every word in it can be tapped.
Flickable {
    id: view

    property var entry
    readonly property bool ready: entry !== undefined && entry !== null && entry.query !== undefined
    readonly property bool dark: ThemeService.isDarkMode

    signal wordTap(string word)

    clip: true
    contentWidth: width
    contentHeight: column.implicitHeight + Ui.dp(32)
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar {}

    Column {
        id: column
        x: Ui.dp(24)
        y: Ui.dp(8)
        width: view.width - Ui.dp(48)
        spacing: Ui.dp(12)

        ClickableText {
            objectName: "wordQueryHeadword"
            width: parent.width
            text: view.ready ? (view.entry.originalForm || view.entry.russianWord || view.entry.query) : ""
            font.pixelSize: Ui.sp(30)
            font.weight: Font.Bold
            onWordTap: word => view.wordTap(word)
        }
        Text {
            objectName: "wordQueryTranscription"
            width: parent.width
            visible: text.length > 0
            text: view.ready ? view.entry.transcription : ""
            textFormat: Text.PlainText
            color: view.dark ? "#BDBDBD" : "#757575"
            font.pixelSize: Ui.sp(16)
        }
        Rectangle {
            width: parent.width
            height: 1
            color: view.dark ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(0, 0, 0, 0.08)
        }
        ClickableText {
            objectName: "wordQuerySenses"
            width: parent.width
            isRuzezon: false
            text: view.ready ? view.entry.translation : ""
            font.pixelSize: Ui.sp(17)
            onWordTap: word => view.wordTap(word)
        }
    }
}
