pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Wordbook
import Queyan.CustomWordbooks

// The words a batch search found, pushed over the word search page: the page
// keeps its own copy and its own selection, and adds the selection to the
// book, then goes back.
Page {
    id: page
    objectName: "batchSearchResultsPage"

    property string wordbookId
    property string wordbookTitle
    property var searchWords: []

    readonly property bool isTablet: CustomWordbookViews.isTabletWidth(page.Window.width)
    readonly property int resultCount: found.results.count
    readonly property int selectedCount: found.selection.count
    readonly property bool dark: ThemeService.isDarkMode
    readonly property color blue: FixedColors.blue60
    readonly property color blueText: DesignTokens.textOn(blue, dark)
    readonly property real gap: Ui.dp(isTablet ? 20 : 16)

    background: AppBackground {}

    BatchSearchResults {
        id: found
        wordbookId: page.wordbookId
        searchWords: page.searchWords
    }

    Component.onCompleted: found.start()

    Keys.forwardTo: [scroller]
    KeyScroller { id: scroller; flickable: list }

    header: UnifiedAppBar {
        objectName: "batchResultsAppBar"
        title: "批量搜索结果"
        leading: MaterialIcon { name: "search"; size: 20; color: "white" }
        actions: [
            Button {
                id: addButton
                objectName: "batchAddButton"
                visible: page.selectedCount > 0
                enabled: !found.isLoading
                implicitHeight: Ui.dp(36)
                leftPadding: Ui.dp(12)
                rightPadding: Ui.dp(12)
                background: Rectangle { radius: Ui.dp(10); color: DesignTokens.primary; opacity: addButton.enabled ? 1 : 0.6 }
                contentItem: Row {
                    spacing: Ui.dp(4)
                    MaterialIcon { anchors.verticalCenter: parent.verticalCenter; name: "add"; size: 18; color: "white" }
                    Text {
                        objectName: "batchAddLabel"
                        anchors.verticalCenter: parent.verticalCenter
                        text: "添加 (" + page.selectedCount + ")"
                        textFormat: Text.PlainText
                        color: "white"
                        font.pixelSize: Ui.sp(14)
                        font.bold: true
                    }
                }
                onClicked: found.addSelected()
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                FocusRing { shown: parent.visualFocus; cornerRadius: Ui.dp(10) }
            }
        ]
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: page.gap
        spacing: Ui.dp(12)

        Rectangle {
            objectName: "searchInfoCard"
            Layout.fillWidth: true
            implicitHeight: infoColumn.implicitHeight + 2 * Ui.dp(14)
            radius: Ui.dp(14)
            color: AppColor.themeCardColor
            border.width: 1
            border.color: AppColor.themeBorderColor
            ColumnLayout {
                id: infoColumn
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(14) }
                spacing: Ui.dp(6)
                Text {
                    objectName: "infoBook"
                    Layout.fillWidth: true
                    text: "词书: " + page.wordbookTitle
                    textFormat: Text.PlainText
                    color: AppColor.themeTextColor
                    font.pixelSize: Ui.sp(page.isTablet ? 16 : 15)
                    font.weight: Font.Medium
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "infoWords"
                    Layout.fillWidth: true
                    text: "搜索词: " + page.searchWords.join(", ")
                    textFormat: Text.PlainText
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(page.isTablet ? 14 : 13)
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "infoFound"
                    text: "找到 " + page.resultCount + " 个单词"
                    textFormat: Text.PlainText
                    color: page.blueText
                    font.pixelSize: Ui.sp(page.isTablet ? 14 : 13)
                    font.weight: Font.Medium
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Ui.dp(8)
            Button {
                id: selectAllButton
                objectName: "batchSelectAll"
                readonly property bool all: found.allSelected
                enabled: page.resultCount > 0 && !found.isLoading
                flat: true
                leftPadding: Ui.dp(8)
                rightPadding: Ui.dp(8)
                background: Rectangle {
                    radius: Ui.dp(8)
                    color: selectAllButton.down ? DesignTokens.withOpacity(DesignTokens.primary, 0.12) : "transparent"
                }
                contentItem: Row {
                    spacing: Ui.dp(6)
                    opacity: selectAllButton.enabled ? 1 : 0.75
                    readonly property color tone: selectAllButton.enabled ? DesignTokens.primaryText : AppColor.themeSecondaryTextColor
                    MaterialIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: selectAllButton.all ? "check_box" : "check_box_outline_blank"; size: 20
                        color: parent.tone
                    }
                    Text {
                        objectName: "batchSelectAllText"
                        anchors.verticalCenter: parent.verticalCenter
                        text: selectAllButton.all ? "取消全选" : "全选"
                        textFormat: Text.PlainText
                        color: parent.tone
                        font.pixelSize: Ui.sp(14)
                        font.weight: Font.Medium
                    }
                }
                onClicked: found.toggleSelectAll()
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                FocusRing { shown: parent.visualFocus; cornerRadius: Ui.dp(8) }
            }
            Item { Layout.fillWidth: true }
            Rectangle {
                objectName: "batchSelectedChip"
                visible: page.selectedCount > 0
                implicitWidth: chipText.implicitWidth + Ui.dp(16)
                implicitHeight: Ui.dp(26)
                radius: height / 2
                color: DesignTokens.withOpacity(page.blue, 0.14)
                Text {
                    id: chipText
                    objectName: "batchSelectedChipText"
                    anchors.centerIn: parent
                    text: "已选择 " + page.selectedCount + " 个"
                    textFormat: Text.PlainText
                    color: page.blueText
                    font.pixelSize: Ui.sp(12)
                    font.bold: true
                }
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ColumnLayout {
                objectName: "batchSearching"
                visible: found.isLoading
                anchors.centerIn: parent
                spacing: Ui.dp(12)
                ProgressRing { Layout.alignment: Qt.AlignHCenter; width: Ui.dp(36); height: Ui.dp(36); strokeWidth: Ui.dp(3) }
                Text {
                    text: "正在搜索单词..."
                    textFormat: Text.PlainText
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(14)
                }
            }

            ListView {
                id: list
                objectName: "batchResultList"
                // Cards are made as they scroll in, not ahead: a list that a search empties
                // leaves no card half made.
                cacheBuffer: 0
                anchors.fill: parent
                visible: !found.isLoading && page.resultCount > 0
                clip: true
                spacing: Ui.dp(10)
                model: found.results
                delegate: Rectangle {
                    id: card
                    required property int index
                    required property ruzezonWordRow modelData
                    readonly property bool selected: page.selectedCount >= 0 && found.isSelected(modelData)
                    objectName: "batchCard" + index
                    width: ListView.view.width
                    implicitHeight: cardRow.implicitHeight + 2 * Ui.dp(page.isTablet ? 16 : 12)
                    radius: Ui.dp(12)
                    color: selected ? DesignTokens.withOpacity(page.blue, page.dark ? 0.22 : 0.1) : AppColor.themeCardColor
                    border.width: selected ? 2 : 1
                    border.color: selected ? page.blue : AppColor.themeBorderColor
                    TapArea {
                        anchors.fill: parent
                        ringRadius: card.radius
                        Accessible.name: card.modelData.word
                        onTapped: found.toggleWordSelection(card.modelData)
                    }
                    RowLayout {
                        id: cardRow
                        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Ui.dp(page.isTablet ? 16 : 12) }
                        spacing: Ui.dp(12)
                        Rectangle {
                            implicitWidth: Ui.dp(22); implicitHeight: Ui.dp(22); radius: Ui.dp(4)
                            color: card.selected ? page.blue : "transparent"
                            border.width: card.selected ? 0 : 2
                            border.color: AppColor.themeSecondaryTextColor
                            MaterialIcon { anchors.centerIn: parent; visible: card.selected; name: "check"; size: 16; color: "white" }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: Ui.dp(2)
                            Text {
                                Layout.fillWidth: true
                                text: card.modelData.word
                                textFormat: Text.PlainText
                                color: AppColor.themeTextColor
                                font.pixelSize: Ui.sp(page.isTablet ? 18 : 16)
                                font.bold: true
                                wrapMode: Text.Wrap
                            }
                            Text {
                                Layout.fillWidth: true
                                text: card.modelData.translation
                                textFormat: Text.PlainText
                                color: AppColor.themeSecondaryTextColor
                                font.pixelSize: Ui.sp(14)
                                wrapMode: Text.Wrap
                            }
                            Text {
                                objectName: "batchPronunciation" + card.index
                                visible: card.modelData.pronunciation !== ""
                                text: "[" + card.modelData.pronunciation + "]"
                                textFormat: Text.PlainText
                                color: AppColor.themeSecondaryTextColor
                                font.pixelSize: Ui.sp(12)
                                font.italic: true
                            }
                        }
                        MaterialIcon { visible: card.selected; name: "check_circle"; size: 22; color: DesignTokens.iconOn(page.blue, page.dark) }
                    }
                }
            }

            ColumnLayout {
                objectName: "batchNoResult"
                visible: !found.isLoading && page.resultCount === 0
                anchors.centerIn: parent
                width: Math.min(parent.width, Ui.dp(320))
                spacing: Ui.dp(8)
                MaterialIcon { Layout.alignment: Qt.AlignHCenter; name: "search_off"; size: 56; color: AppColor.themeSecondaryTextColor }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: "未找到匹配的单词"
                    textFormat: Text.PlainText
                    color: AppColor.themeTextColor
                    font.pixelSize: Ui.sp(16)
                    font.weight: Font.Medium
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: "请尝试其他搜索词"
                    textFormat: Text.PlainText
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(13)
                }
            }
        }
    }
}
