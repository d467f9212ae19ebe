import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.About

// Asks for the developer access code. A wrong code keeps the dialog open
// with what was typed; Enter checks like "确认".
AppDialog {
    id: dialog

    readonly property AboutController controller: Registry.find("AboutController")

    function verify(code) {
        if (controller && controller.verifyPassword(code))
            Navigator.back()
    }

    objectName: "aboutAccessCodeDialog"
    title: "开发者入口"
    icon: "lock"
    initialFocus: field

    Text {
        Layout.fillWidth: true
        text: "请输入密码以进入开发者日志页面"
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: AppColor.themeSecondaryTextColor
        font.pixelSize: Ui.sp(14)
    }
    Text {
        text: "密码"
        textFormat: Text.PlainText
        color: AppColor.themeSecondaryTextColor
        font.pixelSize: Ui.sp(12)
    }
    TextField {
        id: field
        objectName: "aboutAccessCodeField"
        Layout.fillWidth: true
        placeholderText: "请输入6位数字密码"
        placeholderTextColor: DesignTokens.tones.placeholder
        echoMode: TextInput.Password
        passwordCharacter: "•"
        maximumLength: 6
        inputMethodHints: Qt.ImhDigitsOnly
        color: AppColor.themeTextColor
        Accessible.name: "密码"
        onAccepted: dialog.verify(text)
    }
    Text {
        objectName: "aboutAccessCodeCounter"
        Layout.alignment: Qt.AlignRight
        text: field.length + "/6"
        textFormat: Text.PlainText
        color: AppColor.themeSecondaryTextColor
        font.pixelSize: Ui.sp(12)
    }

    buttons: [
        DialogButton { objectName: "aboutAccessCodeCancel"; text: "取消"; onTapped: Navigator.back() },
        DialogButton { objectName: "aboutAccessCodeConfirm"; text: "确认"; filled: true; onTapped: dialog.verify(field.text) }
    ]
}
