import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets

// The summary of a finished dictation: its six lines and the two buttons
// that close it, "重新开始" ("restart") and "完成" ("done").
Item {
    id: dialog

    property list<string> lines

    readonly property bool ownBackground: false

    objectName: "listeningSummaryDialog"
    implicitWidth: 340
    implicitHeight: column.implicitHeight + 48

    ColumnLayout {
        id: column
        anchors { fill: parent; margins: 24 }
        spacing: 12

        Label {
            Layout.fillWidth: true
            text: "训练完成"
            textFormat: Text.PlainText
            font.pixelSize: Ui.sp(20)
            font.bold: true
        }
        Repeater {
            model: dialog.lines
            delegate: Label {
                required property string modelData
                objectName: "listeningSummaryLine"
                Layout.fillWidth: true
                text: modelData
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8

            Button {
                objectName: "listeningSummaryRestart"
                flat: true
                text: "重新开始"
                onClicked: Navigator.back("restart")
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                FocusRing { shown: parent.visualFocus; cornerRadius: 4 }
            }
            Button {
                objectName: "listeningSummaryDone"
                text: "完成"
                focus: true
                Material.background: DesignTokens.primary
                Material.foreground: "white"
                onClicked: Navigator.back("done")
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                FocusRing { shown: parent.visualFocus; cornerRadius: 4 }
            }
        }
    }
}
