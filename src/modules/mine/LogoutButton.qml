import QtQuick
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets

// The Me tab's full-width sign-out bar. A tap asks first ("确认退出"); only a
// confirmation runs `action`, after the dialog closed. A missing or failing
// action is written to the console and nothing else happens.
Item {
    id: button

    // A function; may be absent.
    property var action: null

    // Red-orange, deep enough for white text.
    readonly property color startColor: FixedColors.coral44
    readonly property color endColor: FixedColors.coral48

    function runAction() {
        try {
            if (typeof action !== "function")
                throw new Error("没有退出登录的操作")
            action()
        } catch (error) {
            console.log("退出登录按钮处理失败: " + error)
        }
    }
    function showLogoutDialog() {
        Navigator.showDialog("qrc:/qt/qml/Queyan/Widgets/ConfirmDialog.qml",
                             { title: "确认退出", icon: "logout", accent: button.endColor, confirmLabel: "确认退出",
                               content: "您确定要退出登录吗？退出后需要重新登录才能使用应用功能。" },
                             { barrierDismissible: true }).then(ok => { if (ok === true) button.runAction() })
    }

    objectName: "logoutButton"
    implicitHeight: Ui.dp(52)

    Rectangle {
        id: bar
        anchors.fill: parent
        radius: Ui.dp(16)
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: button.startColor }
            GradientStop { position: 1; color: button.endColor }
        }
        BoxShadow {
            z: -1
            anchors.fill: parent
            anchors.margins: -margin
            radius: parent.radius
            blurRadius: Ui.dp(10)
            offsetY: Ui.dp(4)
            color: DesignTokens.withOpacity(button.endColor, 0.3)
        }
        Row {
            anchors.centerIn: parent
            spacing: Ui.dp(8)
            MaterialIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "logout"
                size: 20
                color: "white"
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "退出登录"
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: Ui.sp(16)
                font.bold: true
            }
        }
        TapArea {
            objectName: "logoutButtonTap"
            anchors.fill: parent
            ringRadius: bar.radius
            Accessible.name: "退出登录"
            onTapped: button.showLogoutDialog()
        }
    }
}
