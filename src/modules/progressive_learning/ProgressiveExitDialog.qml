import QtQuick
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets

// Asked before leaving a session halfway: true for "确认退出"; "继续学习",
// Esc or a tap outside answer nothing, which keeps the session.
AppDialog {
    id: dialog

    objectName: "progressiveExitDialog"
    title: "确认退出学习？"
    icon: "warning"
    initialFocus: stay

    Text {
        Layout.fillWidth: true
        text: "您的学习进度将会自动保存，但有几率无法保存"
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: AppColor.themeTextColor
        font.pixelSize: Ui.sp(15)
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: note.implicitHeight + Ui.dp(20)
        radius: Ui.dp(12)
        color: DesignTokens.withOpacity(DesignTokens.primary, ThemeService.isDarkMode ? 0.16 : 0.08)
        RowLayout {
            id: note
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Ui.dp(12) }
            spacing: Ui.dp(8)
            MaterialIcon { name: "info"; size: 18; color: DesignTokens.iconOn(DesignTokens.primary, ThemeService.isDarkMode) }
            Text {
                Layout.fillWidth: true
                text: "已学习内容会计入今日学习记录"
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: DesignTokens.primaryText
                font.pixelSize: Ui.sp(13)
            }
        }
    }

    buttons: [
        DialogButton {
            id: stay
            objectName: "exitDialogStay"
            text: "继续学习"
            onTapped: Navigator.back(false)
        },
        DialogButton {
            objectName: "exitDialogLeave"
            text: "确认退出"
            filled: true
            onTapped: Navigator.back(true)
        }
    ]
}
