import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Queyan.Framework

// A voice-pack prompt: why offline speech helps, the download's progress while
// one runs, "稍后" and the download button. The state is SherpaDownloadDialog's.
Item {
    id: root

    // A SherpaDownloadDialog (a stand-in with the same members in the scenes).
    property QtObject dialog

    objectName: "voicePackDialog"
    implicitWidth: 380
    implicitHeight: column.implicitHeight + 48

    ColumnLayout {
        id: column
        anchors { fill: parent; margins: 24 }
        spacing: 14

        RowLayout {
            spacing: 8
            Label {
                textFormat: Text.PlainText
                // The download arrow of the icon font is not in this floor: a plain glyph does.
                text: "\u2B07"
                font.pixelSize: 20
                color: Material.accent
            }
            Label {
                textFormat: Text.PlainText
                objectName: "voicePackDialogTitle"
                Layout.fillWidth: true
                text: root.dialog ? root.dialog.title : ""
                font.pixelSize: 20
                font.bold: true
                wrapMode: Text.Wrap
            }
        }
        Label {
            textFormat: Text.PlainText
            objectName: "voicePackDialogBody"
            Layout.fillWidth: true
            text: root.dialog ? root.dialog.body : ""
            wrapMode: Text.Wrap
            lineHeight: 1.2
        }
        ColumnLayout {
            Layout.fillWidth: true
            visible: root.dialog !== null && root.dialog.showProgress
            spacing: 6
            Label {
                textFormat: Text.PlainText
                objectName: "voicePackDialogProgress"
                text: root.dialog ? root.dialog.progressText : ""
                font.pixelSize: 13
            }
            ProgressBar {
                Layout.fillWidth: true
                Layout.preferredHeight: 4
                from: 0
                to: 1
                value: root.dialog ? root.dialog.progressValue : 0
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8
            Button {
                objectName: "voicePackDialogLater"
                flat: true
                text: "稍后"
                enabled: root.dialog !== null && root.dialog.laterEnabled
                onClicked: root.dialog.later()
            }
            Button {
                objectName: "voicePackDialogStart"
                highlighted: true
                text: root.dialog ? root.dialog.mainText : ""
                enabled: root.dialog !== null && root.dialog.mainEnabled
                onClicked: root.dialog.start()
            }
        }
    }
}
