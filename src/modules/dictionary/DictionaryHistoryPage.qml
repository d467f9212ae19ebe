pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Dictionary
import Queyan.Domain.Dictionary

// The dictionary's recent queries: filter, look one up again (the page
// closes with its word), delete one, or clear them all.
Page {
    id: page

    readonly property DictionaryController controller: Registry.find("DictionaryController")
    property string filterText
    readonly property bool empty: !controller || controller.searchHistory.length === 0
    readonly property bool dark: ThemeService.isDarkMode
    readonly property color primary: ThemeService.primaryColor

    objectName: "dictionaryHistoryPage"
    background: AppBackground {}
    // The rows' times are as of the opening and of each change of the filter.
    Component.onCompleted: if (controller) controller.filterHistory(filterText)
    onFilterTextChanged: if (controller) controller.filterHistory(filterText)

    header: UnifiedAppBar {
        title: "查询历史"
        actions: [
            UnifiedAppBarButton {
                objectName: "clearHistoryButton"
                icon: "delete_sweep"
                tooltip: "清空历史"
                color: FixedColors.red56
                onPressed: clearDialog.open()
            }
        ]
    }

    // A plain item between the page and the layout keeps the page's
    // implicit size out of the layout's.
    Item {
        anchors.fill: parent

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            UnifiedSearchBar {
                objectName: "historyFilterField"
                Layout.fillWidth: true
                hintText: "搜索历史记录..."
                onChanged: text => page.filterText = text
            }

            ListView {
                objectName: "historyList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: !page.empty
                clip: true
                spacing: Ui.dp(10)
                model: page.controller ? page.controller.historyRows : null

                delegate: SettingsCardWidget {
                    id: row
                    required property string word
                    required property int historyIndex
                    required property string timeLabel
                    objectName: "historyRow"
                    x: Ui.dp(16)
                    width: ListView.view.width - Ui.dp(32)
                    padding: Ui.dp(12)

                    RowLayout {
                        width: row.width - 2 * row.padding
                        spacing: Ui.dp(12)
                        Rectangle {
                            Layout.preferredWidth: Ui.dp(44)
                            Layout.preferredHeight: Ui.dp(44)
                            radius: Ui.dp(10)
                            gradient: Gradient {
                                GradientStop { position: 0; color: page.primary }
                                GradientStop { position: 1; color: Qt.lighter(page.primary, 1.3) }
                            }
                            MaterialIcon { anchors.centerIn: parent; name: "translate"; size: 22; color: "white" }
                        }
                        Column {
                            Layout.fillWidth: true
                            spacing: Ui.dp(2)
                            Text {
                                textFormat: Text.PlainText
                                objectName: "historyWord"
                                text: row.word
                                font.bold: true
                                font.pixelSize: Ui.sp(16)
                                color: DesignTokens.tones.textSoft
                            }
                            Text {
                                textFormat: Text.PlainText
                                objectName: "historyTime"
                                text: row.timeLabel
                                font.pixelSize: Ui.sp(12)
                                color: FixedColors.grey65
                            }
                        }
                        UnifiedAppBarButton {
                            objectName: "historyRequeryButton"
                            icon: "refresh"
                            tooltip: "重新查询"
                            onPressed: Navigator.back(row.word)
                        }
                        UnifiedAppBarButton {
                            objectName: "historyDeleteButton"
                            icon: "delete"
                            tooltip: "删除记录"
                            color: FixedColors.red56
                            onPressed: {
                                page.controller.removeSearchHistoryAt(row.historyIndex)
                                DictionaryViewUtils.showSuccess("历史记录已删除")
                            }
                        }
                    }
                }
            }

            Item {
                objectName: "historyEmptyView"
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: page.empty
                SettingsCardWidget {
                    id: emptyCard
                    anchors.centerIn: parent
                    width: Math.min(parent.width - Ui.dp(32), Ui.dp(420))
                    padding: Ui.dp(24)
                    Column {
                        width: emptyCard.width - 2 * emptyCard.padding
                        spacing: Ui.dp(10)
                        Rectangle {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: Ui.dp(64)
                            height: Ui.dp(64)
                            radius: Ui.dp(16)
                            color: Qt.rgba(page.primary.r, page.primary.g, page.primary.b, 0.12)
                            MaterialIcon { anchors.centerIn: parent; name: "history"; size: 32; color: page.primary }
                        }
                        Text {
                            textFormat: Text.PlainText
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: "暂无查询历史"
                            font.pixelSize: Ui.sp(17)
                            font.weight: Font.DemiBold
                            color: DesignTokens.tones.textSoft
                        }
                        Text {
                            textFormat: Text.PlainText
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            text: "开始查询俄语词汇，这里会显示您的查询记录"
                            font.pixelSize: Ui.sp(13)
                            color: FixedColors.grey65
                        }
                    }
                }
            }
        }
    }

    Popup {
        id: clearDialog
        objectName: "clearHistoryDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(page.width - Ui.dp(48), Ui.dp(360))
        modal: true
        padding: Ui.dp(20)
        background: Rectangle { radius: Ui.dp(16); color: DesignTokens.tones.card }

        Column {
            width: parent.width
            spacing: Ui.dp(12)
            MaterialIcon { anchors.horizontalCenter: parent.horizontalCenter; name: "delete_sweep"; size: 40; color: FixedColors.red56 }
            Text {
                textFormat: Text.PlainText
                anchors.horizontalCenter: parent.horizontalCenter
                text: "清空历史记录"
                font.pixelSize: Ui.sp(17)
                font.weight: Font.DemiBold
                color: DesignTokens.tones.textSoft
            }
            Text {
                textFormat: Text.PlainText
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "确定要清空所有查询历史记录吗？此操作不可恢复。"
                font.pixelSize: Ui.sp(14)
                color: FixedColors.grey49
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: Ui.dp(12)
                Button {
                    objectName: "clearHistoryCancel"
                    text: "取消"
                    flat: true
                    onClicked: clearDialog.close()
                }
                Button {
                    objectName: "clearHistoryConfirm"
                    text: "确定"
                    highlighted: true
                    onClicked: {
                        page.controller.clearSearchHistory()
                        clearDialog.close()
                        DictionaryViewUtils.showSuccess("历史记录已清空")
                    }
                }
            }
        }
    }
}
