import QtQuick
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Invite

// In place of the records while there are none (also while page 1 loads).
Item {
    id: empty

    property real bounce: 0
    readonly property bool dark: ThemeService.isDarkMode

    objectName: "inviteEmptyState"
    implicitHeight: column.implicitHeight + Ui.dp(48)

    SequentialAnimation on bounce {
        running: Navigator.animated
        loops: Animation.Infinite
        NumberAnimation { from: -5; to: 5; duration: 2000; easing.type: Easing.InOutQuad }
        NumberAnimation { from: 5; to: -5; duration: 2000; easing.type: Easing.InOutQuad }
    }

    Column {
        id: column
        anchors.centerIn: parent
        width: Math.min(parent.width - Ui.dp(32), Ui.dp(420))
        spacing: Ui.dp(10)

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Ui.dp(80)
            height: width
            Rectangle {
                width: parent.width
                height: width
                y: Ui.dp(empty.bounce)
                radius: width / 2
                color: DesignTokens.withOpacity(DesignTokens.primary, empty.dark ? 0.22 : 0.1)
                MaterialIcon {
                    anchors.centerIn: parent
                    name: "people"
                    size: 40
                    color: DesignTokens.iconOn(DesignTokens.primary, empty.dark)
                }
            }
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "暂无邀请记录"
            textFormat: Text.PlainText
            color: AppColor.themeTextColor
            font.pixelSize: Ui.sp(17)
            font.bold: true
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "分享邀请码给好友，一起学习俄语吧！"
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: AppColor.themeSecondaryTextColor
            font.pixelSize: Ui.sp(13)
        }
        Rectangle {
            width: parent.width
            height: hint.implicitHeight + Ui.dp(20)
            radius: Ui.dp(12)
            color: DesignTokens.withOpacity(DesignTokens.primary, empty.dark ? 0.16 : 0.07)
            Row {
                id: hint
                x: Ui.dp(12)
                y: Ui.dp(10)
                width: parent.width - Ui.dp(24)
                spacing: Ui.dp(8)
                MaterialIcon {
                    name: "lightbulb"
                    size: 16
                    color: DesignTokens.iconOn(DesignTokens.primary, empty.dark)
                }
                Text {
                    width: parent.width - Ui.dp(24)
                    text: InviteViews.rewardLine
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(12)
                }
            }
        }
    }
}
