pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets

// How the practice board is used, in five hints; the fourth says where the
// clear and undo buttons are at the page's width.
AppDialog {
    id: dialog

    // The page shows clear, undo, redo and share in its app bar (wide) or in
    // its bottom bar (narrow).
    property bool buttonsInAppBar: false

    objectName: "practiceHelpDialog"
    title: "使用帮助"
    icon: "help_outline"
    initialFocus: closeButton

    Repeater {
        model: ["1. 观察上方练习文本的字体样式", "2. 在画板上描边练习手写", "3. 使用工具栏调整画笔设置",
                dialog.buttonsInAppBar ? "4. 使用顶部栏右侧的按钮进行清空、撤销等操作" : "4. 使用底部按钮进行清空、撤销等操作",
                "5. 完成后可以保存作品"]
        RowLayout {
            id: hint
            required property string modelData
            Layout.fillWidth: true
            spacing: Ui.dp(10)
            Rectangle {
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: Ui.dp(7)
                implicitWidth: Ui.dp(6)
                implicitHeight: Ui.dp(6)
                radius: Ui.dp(3)
                color: DesignTokens.primary
            }
            Text {
                objectName: "practiceHint"
                Layout.fillWidth: true
                text: hint.modelData
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: DesignTokens.tones.text
                font.pixelSize: Ui.sp(14)
            }
        }
    }

    buttons: [
        DialogButton { id: closeButton; objectName: "practiceHelpClose"; text: "知道了"; filled: true; onTapped: Navigator.back() }
    ]
}
