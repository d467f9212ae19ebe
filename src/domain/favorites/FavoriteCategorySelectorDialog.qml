import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Favorites

// The favourite category selector's dialog: one item per category, the
// chosen one marked; "确定" closes it with the chosen id, "取消" with none.
// Each item is a Tab stop that Enter or Space chooses; "确定" has the focus
// when it opens.
Rectangle {
    id: dialog

    // A list model of FavoriteCategoryResponse.
    property var categories
    property var selectedId

    readonly property bool dark: ThemeService.isDarkMode
    readonly property color primary: DesignTokens.primary
    readonly property color primaryText: DesignTokens.primaryText

    Component.onCompleted: Qt.callLater(() => { if (confirm) confirm.forceActiveFocus(Qt.TabFocusReason) })

    objectName: "favoriteCategorySelector"
    implicitWidth: Ui.dp(380)
    implicitHeight: column.implicitHeight + 2 * Ui.dp(24)
    radius: Ui.dp(20)
    color: DesignTokens.tones.card

    ColumnLayout {
        id: column
        anchors { fill: parent; margins: Ui.dp(24) }
        spacing: Ui.dp(16)

        RowLayout {
            spacing: Ui.dp(8)
            MaterialIcon { name: "folder_special"; size: 24; color: dialog.primaryText }
            Text {
                Layout.fillWidth: true
                text: "选择收藏分类"
                textFormat: Text.PlainText
                font.pixelSize: Ui.sp(18)
                font.weight: Font.DemiBold
                color: DesignTokens.tones.textEmphasis
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: hint.implicitHeight + 2 * Ui.dp(12)
            radius: Ui.dp(12)
            color: DesignTokens.withOpacity(dialog.primary, 0.1)
            RowLayout {
                id: hint
                anchors { fill: parent; margins: Ui.dp(12) }
                spacing: Ui.dp(8)
                MaterialIcon { name: "info_outline"; size: 16; color: dialog.primaryText }
                Text {
                    Layout.fillWidth: true
                    text: "请选择要保存到的收藏分类"
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Ui.sp(12)
                    color: dialog.primaryText
                }
            }
        }

        ListView {
            id: list
            objectName: "favoriteCategoryList"
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(contentHeight, Ui.dp(360))
            clip: true
            spacing: Ui.dp(8)
            boundsBehavior: Flickable.StopAtBounds
            model: dialog.categories
            ScrollBar.vertical: ScrollBar {}

            delegate: Rectangle {
                id: item

                required property var modelData
                readonly property bool selected: modelData.id === dialog.selectedId
                readonly property color grey: AppColor.themeSecondaryTextColor

                objectName: "favoriteCategoryItem"
                width: ListView.view ? ListView.view.width : 0
                height: row.implicitHeight + 2 * Ui.dp(12)
                radius: Ui.dp(16)
                color: selected ? DesignTokens.withOpacity(dialog.primary, 0.1) : DesignTokens.tones.optionFill
                border.width: Ui.dp(2)
                border.color: selected ? dialog.primary : "transparent"

                TapArea {
                    objectName: "favoriteCategoryItemTap"
                    anchors.fill: parent
                    ringRadius: item.radius
                    onTapped: dialog.selectedId = item.modelData.id
                }

                RowLayout {
                    id: row
                    anchors { fill: parent; margins: Ui.dp(12) }
                    spacing: 0

                    Rectangle {
                        Layout.preferredWidth: Ui.dp(40)
                        Layout.preferredHeight: Ui.dp(40)
                        radius: Ui.dp(12)
                        color: item.selected ? dialog.primary : DesignTokens.withOpacity(item.grey, 0.2)
                        MaterialIcon {
                            anchors.centerIn: parent
                            name: item.modelData.isDefault ? "folder_special" : "folder"
                            size: 20
                            color: item.selected ? "white" : item.grey
                        }
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.leftMargin: Ui.dp(12)
                        spacing: Ui.dp(4)

                        RowLayout {
                            spacing: Ui.dp(6)
                            Text {
                                objectName: "favoriteCategoryName"
                                Layout.fillWidth: true
                                Layout.maximumWidth: implicitWidth
                                text: item.modelData.categoryName
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.pixelSize: Ui.sp(14)
                                font.weight: Font.DemiBold
                                color: item.selected ? dialog.primaryText : DesignTokens.tones.textEmphasis
                            }
                            Rectangle {
                                objectName: "favoriteCategoryDefault"
                                visible: item.modelData.isDefault
                                implicitWidth: defaultText.implicitWidth + Ui.dp(8)
                                implicitHeight: defaultText.implicitHeight + Ui.dp(2)
                                radius: Ui.dp(4)
                                color: DesignTokens.withOpacity(DesignTokens.secondary, 0.2)
                                Text {
                                    id: defaultText
                                    anchors.centerIn: parent
                                    text: "默认"
                                    textFormat: Text.PlainText
                                    font.pixelSize: Ui.sp(10)
                                    font.weight: Font.Medium
                                    color: DesignTokens.textOn(DesignTokens.secondary, dialog.dark)
                                }
                            }
                            Item { Layout.fillWidth: true }
                        }
                        Text {
                            objectName: "favoriteCategoryDescription"
                            Layout.fillWidth: true
                            visible: item.modelData.description !== ""
                            text: item.modelData.description
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font.pixelSize: Ui.sp(12)
                            color: item.grey
                        }
                    }

                    Rectangle {
                        Layout.leftMargin: Ui.dp(8)
                        implicitWidth: count.implicitWidth + Ui.dp(16)
                        implicitHeight: count.implicitHeight + Ui.dp(6)
                        radius: Ui.dp(12)
                        color: item.selected ? DesignTokens.withOpacity(dialog.primary, 0.2)
                                             : DesignTokens.withOpacity(item.grey, 0.2)
                        Text {
                            id: count
                            anchors.centerIn: parent
                            text: String(item.modelData.wordCount)
                            textFormat: Text.PlainText
                            font.pixelSize: Ui.sp(12)
                            font.weight: Font.DemiBold
                            color: item.selected ? dialog.primaryText : item.grey
                        }
                    }

                    MaterialIcon {
                        objectName: "favoriteCategoryMark"
                        Layout.leftMargin: Ui.dp(8)
                        name: item.selected ? "check_circle" : "radio_button_unchecked"
                        size: 20
                        color: item.selected ? dialog.primaryText : item.grey
                    }
                }
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: Ui.dp(8)

            DialogButton {
                objectName: "favoriteCategoryCancel"
                text: "取消"
                onTapped: Navigator.back()
            }
            DialogButton {
                id: confirm
                objectName: "favoriteCategoryConfirm"
                text: "确定"
                filled: true
                onTapped: Navigator.back(dialog.selectedId)
            }
        }
    }
}
