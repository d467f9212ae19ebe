import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets

// The mine view for a signed-out user: why to sign in, and the way there.
Item {
    id: prompt

    property bool isDarkMode: false

    objectName: "pronunciationLoginPrompt"

    Column {
        anchors.centerIn: parent
        width: parent.width
        spacing: Ui.dp(10)
        MaterialIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "login"
            size: 64
            color: DesignTokens.withOpacity(DesignTokens.themeColor, 0.6)
        }
        Text {
            textFormat: Text.PlainText
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "请先登录"
            font.pixelSize: Ui.sp(16)
            font.bold: true
            color: AppColor.themeTextColor
        }
        Text {
            textFormat: Text.PlainText
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "登录后可以上传和管理你的发音"
            font.pixelSize: Ui.sp(14)
            color: AppColor.themeSecondaryTextColor
        }
        Button {
            objectName: "pronunciationLoginButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "去登录"
            highlighted: true
            Material.accent: DesignTokens.primary
            Material.foreground: "white"
            onClicked: Navigator.toNamed("/login")
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            FocusRing { shown: parent.visualFocus; cornerRadius: 4 }
        }
    }
}
