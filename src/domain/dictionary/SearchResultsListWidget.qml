import QtQuick
import QtQuick.Controls
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Dictionary

// Every match of a dictionary search as a list of cards.
//   SearchResultsListWidget { results: c.searchResults; searchQuery: c.searchQuery; onResultSelected: item => … }
Item {
    id: list

    // A list model of searchResultItem values.
    property var results
    property string searchQuery

    signal resultSelected(var item)

    readonly property int count: results ? results.count : 0
    readonly property bool dark: ThemeService.isDarkMode
    readonly property color primary: ThemeService.primaryColor
    readonly property color textColor: DesignTokens.tones.textSoft

    objectName: "searchResultsListWidget"

    Column {
        objectName: "searchResultsEmpty"
        anchors.centerIn: parent
        visible: list.count === 0
        spacing: Ui.dp(8)
        MaterialIcon { anchors.horizontalCenter: parent.horizontalCenter; name: "search_off"; size: 64; color: FixedColors.grey77 }
        Text { textFormat: Text.PlainText; anchors.horizontalCenter: parent.horizontalCenter; text: "未找到相关词汇"; font.pixelSize: Ui.sp(16); color: list.textColor }
        Text { textFormat: Text.PlainText; anchors.horizontalCenter: parent.horizontalCenter; text: "请检查拼写或尝试其他关键词"; font.pixelSize: Ui.sp(13); color: FixedColors.grey65 }
    }

    Row {
        id: header
        objectName: "searchResultsHeader"
        visible: list.count > 0
        x: Ui.dp(16)
        width: parent.width - Ui.dp(32)
        height: visible ? Ui.dp(40) : 0
        spacing: Ui.dp(8)
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: pill.implicitWidth + Ui.dp(20)
            height: Ui.dp(28)
            radius: Ui.dp(14)
            color: Qt.rgba(list.primary.r, list.primary.g, list.primary.b, 0.12)
            Row {
                id: pill
                anchors.centerIn: parent
                spacing: Ui.dp(4)
                MaterialIcon { name: "search"; size: 16; color: list.primary }
                Text { textFormat: Text.PlainText; text: "找到 " + list.count + " 个相关词汇"; color: list.primary; font.pixelSize: Ui.sp(13) }
            }
        }
        Text {
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            width: header.width - x
            text: "\"" + list.searchQuery + "\""
            elide: Text.ElideRight
            color: FixedColors.grey65
            font.pixelSize: Ui.sp(13)
        }
    }

    ListView {
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: list.count > 0
        clip: true
        spacing: Ui.dp(8)
        model: list.results

        delegate: Rectangle {
            id: row
            required property var modelData
            required property int index
            objectName: "searchResultCard"
            x: Ui.dp(16)
            width: ListView.view.width - Ui.dp(32)
            height: body.implicitHeight + Ui.dp(24)
            radius: Ui.dp(12)
            color: DesignTokens.tones.card

            Rectangle {
                x: Ui.dp(12)
                anchors.verticalCenter: parent.verticalCenter
                width: Ui.dp(28)
                height: Ui.dp(28)
                radius: Ui.dp(14)
                color: list.primary
                Text { textFormat: Text.PlainText; anchors.centerIn: parent; text: row.index + 1; color: "white"; font.pixelSize: Ui.sp(13) }
            }
            Column {
                id: body
                x: Ui.dp(52)
                y: Ui.dp(12)
                width: parent.width - Ui.dp(52 + 36)
                spacing: Ui.dp(4)
                Row {
                    width: parent.width
                    spacing: Ui.dp(6)
                    Text {
                        textFormat: Text.PlainText
                        width: Math.min(implicitWidth, parent.width - (tag.visible ? tag.width + Ui.dp(6) : 0))
                        text: row.modelData.displayTitle
                        font.bold: true
                        font.pixelSize: Ui.sp(16)
                        maximumLineCount: 2
                        wrapMode: Text.Wrap
                        elide: Text.ElideRight
                        color: list.textColor
                    }
                    PartOfSpeechTag { id: tag; text: row.modelData.partOfSpeech }
                }
                Text {
                    textFormat: Text.PlainText
                    width: parent.width
                    text: row.modelData.displaySubtitle
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    font.pixelSize: Ui.sp(14)
                    color: FixedColors.grey49
                }
                Text {
                    textFormat: Text.PlainText
                    visible: row.modelData.pronunciation !== ""
                    width: parent.width
                    text: row.modelData.pronunciation
                    font.italic: true
                    elide: Text.ElideRight
                    font.pixelSize: Ui.sp(13)
                    color: FixedColors.grey65
                }
            }
            MaterialIcon {
                anchors.right: parent.right
                anchors.rightMargin: Ui.dp(12)
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron_right"
                size: 20
                color: FixedColors.grey77
            }
            TapArea { anchors.fill: parent; onTapped: list.resultSelected(row.modelData) }
        }
    }
}
