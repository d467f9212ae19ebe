import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets

// Asks before the app cache is cleared; closes with "clear" for "立即清除"
// and with nothing for "取消" (or any other way of closing).
Item {
    id: sheet

    readonly property bool dark: ThemeService.isDarkMode
    readonly property color primary: DesignTokens.primary

    objectName: "clearCacheSheet"
    implicitWidth: Ui.dp(480)
    implicitHeight: content.implicitHeight + Ui.dp(56)

    Component.onCompleted: cancel.forceActiveFocus()

    Rectangle {
        anchors.fill: parent
        radius: Ui.dp(20)
        color: DesignTokens.tones.card
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: Ui.dp(20)
            color: parent.color
        }
    }
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        y: Ui.dp(10)
        width: Ui.dp(36); height: Ui.dp(4); radius: Ui.dp(2)
        color: DesignTokens.tones.handle
    }

    ColumnLayout {
        id: content
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(20); topMargin: Ui.dp(32) }
        spacing: Ui.dp(20)

        RowLayout {
            Layout.fillWidth: true
            spacing: Ui.dp(12)

            Rectangle {
                Layout.alignment: Qt.AlignTop
                implicitWidth: Ui.dp(44)
                implicitHeight: Ui.dp(44)
                radius: Ui.dp(12)
                color: DesignTokens.withOpacity(sheet.primary, sheet.dark ? 0.25 : 0.12)
                MaterialIcon {
                    anchors.centerIn: parent
                    name: "cleaning_services"
                    size: 24
                    color: DesignTokens.withOpacity(DesignTokens.themeColor, sheet.dark ? 0.9 : 1)
                }
            }
            Column {
                Layout.fillWidth: true
                spacing: Ui.dp(4)
                Text {
                    textFormat: Text.PlainText
                    width: parent.width
                    text: "清除应用缓存"
                    color: AppColor.themeTextColor
                    font.bold: true
                    font.pixelSize: Ui.sp(17)
                }
                Text {
                    textFormat: Text.PlainText
                    width: parent.width
                    text: "将清理语音缓存、预加载队列、学习计划与统计缓存等。此操作不会删除你的学习数据。"
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(13)
                    wrapMode: Text.Wrap
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Ui.dp(12)

            Button {
                id: cancel
                objectName: "clearCacheCancel"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                flat: true
                text: "取消"
                Material.foreground: AppColor.themeTextColor
                KeyNavigation.right: confirm
                KeyNavigation.tab: confirm
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: Navigator.back()
                background: Rectangle {
                    implicitHeight: Ui.dp(44)
                    radius: Ui.dp(12)
                    color: "transparent"
                    border.width: 1
                    border.color: DesignTokens.tones.choiceRing
                    FocusRing { shown: cancel.activeFocus; cornerRadius: Ui.dp(12) }
                }
            }
            Button {
                id: confirm
                objectName: "clearCacheConfirm"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                KeyNavigation.left: cancel
                KeyNavigation.backtab: cancel
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                onClicked: Navigator.back("clear")
                contentItem: Item {
                    implicitWidth: confirmRow.implicitWidth
                    implicitHeight: confirmRow.implicitHeight
                    Row {
                        id: confirmRow
                        anchors.centerIn: parent
                        spacing: Ui.dp(6)
                        MaterialIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "cleaning_services"
                            size: 18
                            color: "white"
                        }
                        Text {
                            textFormat: Text.PlainText
                            anchors.verticalCenter: parent.verticalCenter
                            text: "立即清除"
                            color: "white"
                            font.bold: true
                            font.pixelSize: Ui.sp(15)
                        }
                    }
                }
                background: Rectangle {
                    implicitHeight: Ui.dp(44)
                    radius: Ui.dp(12)
                    color: sheet.primary
                    FocusRing { shown: confirm.activeFocus; cornerRadius: Ui.dp(12) }
                }
            }
        }
    }
}
