import QtQuick
import QtQuick.Controls
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Dictionary

// The dictionary's search field and, under it while a search shows
// suggestions, a dropdown of the first five matches.
Column {
    id: bar

    readonly property DictionaryController controller: Registry.find("DictionaryController")
    readonly property bool dark: ThemeService.isDarkMode
    readonly property color primary: ThemeService.primaryColor
    readonly property var results: controller ? controller.searchResults : null
    readonly property bool dropdownShown: controller !== null && controller.showingSearchSuggestions
                                          && results !== null && results.count > 0

    objectName: "dictionarySearchBar"
    spacing: 0

    DictionaryInputFormatter { id: formatter }

    UnifiedSearchBar {
        objectName: "dictionarySearchField"
        width: bar.width
        initialText: bar.controller ? bar.controller.searchQuery : ""
        hintText: bar.controller ? bar.controller.searchHint : ""
        showSearchButton: true
        inputFormatters: [formatter]
        onChanged: text => { if (bar.controller) bar.controller.updateSearchQuery(text) }
        onSearch: { if (bar.controller) bar.controller.search() }
    }

    Rectangle {
        id: dropdown
        objectName: "searchDropdown"
        visible: bar.dropdownShown
        x: Ui.dp(20)
        width: bar.width - Ui.dp(40)
        height: visible ? Math.min(dropdownColumn.implicitHeight, (Window.window ? Window.window.height : 800) * 0.4) : 0
        radius: Ui.dp(16)
        color: DesignTokens.tones.card
        border.width: 1
        border.color: DesignTokens.tones.fieldBorder
        clip: true

        BoxShadow {
            z: -1
            anchors.fill: parent
            anchors.margins: -margin
            radius: Ui.dp(16)
            blurRadius: Ui.dp(12)
            offsetY: Ui.dp(4)
            color: DesignTokens.withOpacity(FixedColors.black, bar.dark ? 0.3 : 0.08)
        }

        Flickable {
            anchors.fill: parent
            contentHeight: dropdownColumn.implicitHeight
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: dropdownColumn
                width: dropdown.width

                Item {
                    width: parent.width
                    height: Ui.dp(36)
                    MaterialIcon {
                        objectName: "searchDropdownClose"
                        anchors.right: parent.right
                        anchors.rightMargin: Ui.dp(12)
                        anchors.verticalCenter: parent.verticalCenter
                        name: "close"
                        size: 20
                        color: FixedColors.grey65
                        TapArea {
                            anchors.fill: parent
                            anchors.margins: -Ui.dp(6)
                            onTapped: bar.controller.hideSuggestions()
                        }
                    }
                }

                Repeater {
                    objectName: "searchDropdownRows"
                    model: bar.results

                    Item {
                        id: row
                        required property var modelData
                        required property int index
                        readonly property bool suggestion: modelData.isSpellSuggestion
                        objectName: "searchDropdownRow"
                        visible: index < 5
                        width: dropdownColumn.width
                        height: visible ? Ui.dp(60) : 0

                        Rectangle {
                            width: parent.width
                            height: 1
                            color: DesignTokens.tones.fieldFill
                        }
                        Rectangle {
                            objectName: "searchDropdownBadge"
                            x: Ui.dp(14)
                            anchors.verticalCenter: parent.verticalCenter
                            width: Ui.dp(30)
                            height: Ui.dp(30)
                            radius: Ui.dp(15)
                            color: row.suggestion ? FixedColors.orange72 : Qt.rgba(bar.primary.r, bar.primary.g, bar.primary.b, 0.12)
                            Text {
                                textFormat: Text.PlainText
                                objectName: "searchDropdownNumber"
                                visible: !row.suggestion
                                anchors.centerIn: parent
                                text: row.index + 1
                                color: bar.primary
                                font.pixelSize: Ui.sp(13)
                                font.weight: Font.DemiBold
                            }
                            MaterialIcon {
                                visible: row.suggestion
                                anchors.centerIn: parent
                                name: "spellcheck"
                                size: 16
                                color: "white"
                            }
                        }
                        Column {
                            x: Ui.dp(56)
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - x - Ui.dp(36)
                            spacing: Ui.dp(2)
                            Row {
                                width: parent.width
                                spacing: Ui.dp(6)
                                Text {
                                    textFormat: Text.PlainText
                                    objectName: "searchDropdownTitle"
                                    width: Math.min(implicitWidth, parent.width - (spellTag.visible ? spellTag.width + Ui.dp(6) : 0))
                                    text: row.modelData.displayTitle
                                    elide: Text.ElideRight
                                    font.pixelSize: Ui.sp(15)
                                    font.weight: Font.DemiBold
                                    color: DesignTokens.tones.textSoft
                                }
                                Rectangle {
                                    id: spellTag
                                    objectName: "searchDropdownSpellTag"
                                    visible: row.suggestion
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: spellText.implicitWidth + Ui.dp(8)
                                    height: spellText.implicitHeight + Ui.dp(2)
                                    radius: Ui.dp(4)
                                    color: Qt.rgba(1, 0.6, 0, 0.15)
                                    Text { textFormat: Text.PlainText; id: spellText; anchors.centerIn: parent; text: "拼写建议"; color: FixedColors.orange72; font.pixelSize: Ui.sp(10) }
                                }
                            }
                            Text {
                                textFormat: Text.PlainText
                                objectName: "searchDropdownSubtitle"
                                width: parent.width
                                text: row.suggestion ? "点击查询该单词" : row.modelData.displaySubtitle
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
                            size: 18
                            color: FixedColors.grey77
                        }
                        TapArea {
                            anchors.fill: parent
                            onTapped: bar.controller.openResult(row.modelData)
                        }
                    }
                }
            }
        }
    }
}
