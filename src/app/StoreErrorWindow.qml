import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Design

// Shown instead of the program when its data store cannot be opened: the
// program cannot keep anything without it, so it says where and why, and ends.
ApplicationWindow {
    id: window

    required property string folder
    required property string reason

    objectName: "storeErrorWindow"
    title: "雀言坊"
    width: 520
    height: 300
    minimumWidth: 360
    minimumHeight: 240
    visible: true
    color: FixedColors.white

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 12

        Label {
            Layout.fillWidth: true
            text: "无法打开数据存储"
            textFormat: Text.PlainText
            font.pixelSize: 20
            font.bold: true
            color: FixedColors.red40
        }
        Label {
            objectName: "storeErrorFolder"
            Layout.fillWidth: true
            text: "数据目录：" + window.folder
            textFormat: Text.PlainText
            wrapMode: Text.WrapAnywhere
            color: FixedColors.grey13
        }
        Label {
            objectName: "storeErrorReason"
            Layout.fillWidth: true
            text: "原因：" + window.reason
            textFormat: Text.PlainText
            wrapMode: Text.WrapAnywhere
            color: FixedColors.grey13
        }
        Label {
            Layout.fillWidth: true
            text: "请检查该目录是否存在、可读写且有剩余空间，然后重新启动雀言坊。登录状态和学习记录不会因此丢失。"
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: FixedColors.grey28
        }
        Item { Layout.fillHeight: true }
        Button {
            id: quit
            objectName: "storeErrorQuit"
            Layout.alignment: Qt.AlignRight
            text: "退出"
            focus: true
            highlighted: true
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onClicked: Qt.quit()
        }
    }

    Shortcut {
        sequence: "Esc"
        onActivated: Qt.quit()
    }
}
