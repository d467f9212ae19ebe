import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Dev

// A plain field and a button for trying text input; both only log.
Page {
    id: page

    objectName: "testInputPage"
    background: null
    header: UnifiedAppBar { title: "测试输入" }

    AppBackground {
        anchors.fill: parent
    }
    // A tap outside the field takes the keyboard away from it.
    MouseArea {
        anchors.fill: parent
        onClicked: page.forceActiveFocus()
    }

    ColumnLayout {
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(24) }
        spacing: Ui.dp(16)

        Text {
            text: "测试输入框"
            textFormat: Text.PlainText
            color: AppColor.themeTextColor
            font.pixelSize: Ui.sp(16)
            font.bold: true
        }
        TextField {
            id: field
            objectName: "testInputField"
            Layout.fillWidth: true
            placeholderText: "请输入内容"
            color: AppColor.themeTextColor
            onTextEdited: DevLog.inputChanged(text)
            onAccepted: DevLog.submitted()
        }
        CustomBtnWidget {
            objectName: "testInputSubmit"
            Layout.alignment: Qt.AlignHCenter
            text: "提交"
            onPressed: DevLog.submitted()
        }
    }
}
