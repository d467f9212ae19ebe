import QtQuick
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets

// The word-book store asks for a signed-in user: true means "去登录", which
// has the focus when it opens.
AppDialog {
    id: dialog

    objectName: "learningGridLoginDialog"
    title: "请先登录"
    icon: "person"
    initialFocus: confirmButton

    Text {
        textFormat: Text.PlainText
        Layout.fillWidth: true
        text: "登录后即可访问词书商店，浏览和添加精选词书资源"
        wrapMode: Text.Wrap
        color: AppColor.themeTextColor
        font.pixelSize: Ui.sp(14)
    }

    buttons: [
        DialogButton { objectName: "learningGridLoginCancel"; text: "取消"; onTapped: Navigator.back(false) },
        DialogButton {
            id: confirmButton
            objectName: "learningGridLoginConfirm"
            text: "去登录"
            filled: true
            onTapped: Navigator.back(true)
        }
    ]
}
