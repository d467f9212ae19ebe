import QtQuick
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Account

// Shows one account detail in a selectable box; "复制" puts it on the clipboard.
AppDialog {
    id: dialog

    property string label
    property string value
    readonly property ProfileEditController controller: Registry.find("ProfileEditController")

    objectName: "profileCopyDialog"
    title: "复制" + label
    icon: "content_copy"
    initialFocus: copyButton

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: valueText.implicitHeight + Ui.dp(24)
        radius: Ui.dp(10)
        color: DesignTokens.withOpacity(AppColor.themeSecondaryTextColor, 0.1)
        TextEdit {
            id: valueText
            objectName: "profileCopyValue"
            anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Ui.dp(12) }
            text: dialog.value
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.WrapAnywhere
            color: AppColor.themeTextColor
            font.pixelSize: Ui.sp(15)
        }
    }

    buttons: [
        DialogButton { objectName: "profileCopyCancel"; text: "取消"; onTapped: Navigator.back() },
        DialogButton {
            id: copyButton
            objectName: "profileCopyConfirm"
            text: "复制"
            filled: true
            onTapped: {
                if (dialog.controller)
                    dialog.controller.copyText(dialog.value)
                Navigator.back()
            }
        }
    ]
}
