import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets

// The standard confirm dialog's content: title, text, "取消" and a red
// confirm button. It closes itself through the navigation with its answer.
Item {
    id: dialog

    property string title
    property string content
    property string confirmLabel

    objectName: "confirmDialog"
    implicitWidth: 360
    implicitHeight: column.implicitHeight + 48

    ColumnLayout {
        id: column
        anchors { fill: parent; margins: 24 }
        spacing: 16

        Label {
            objectName: "confirmDialogTitle"
            Layout.fillWidth: true
            text: dialog.title
            textFormat: Text.PlainText
            font.pixelSize: Ui.sp(20)
            font.bold: true
            wrapMode: Text.Wrap
        }
        Label {
            objectName: "confirmDialogContent"
            Layout.fillWidth: true
            text: dialog.content
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8

            Button {
                objectName: "confirmDialogCancel"
                flat: true
                text: "取消"
                onClicked: Navigator.back(false)
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                FocusRing { shown: parent.visualFocus; cornerRadius: 4 }
            }
            Button {
                objectName: "confirmDialogConfirm"
                text: dialog.confirmLabel
                Material.background: Material.Red
                Material.foreground: "white"
                onClicked: Navigator.back(true)
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                FocusRing { shown: parent.visualFocus; cornerRadius: 4 }
            }
        }
    }
}
