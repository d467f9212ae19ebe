import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Queyan.Framework

// Shown after the voice packs were installed: they take effect after a restart.
Item {
    objectName: "voicePackRestartDialog"
    implicitWidth: 360
    implicitHeight: column.implicitHeight + 48

    ColumnLayout {
        id: column
        anchors { fill: parent; margins: 24 }
        spacing: 16

        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: "需要重启应用"
            font.pixelSize: 20
            font.bold: true
        }
        Label {
            textFormat: Text.PlainText
            objectName: "voicePackRestartText"
            Layout.fillWidth: true
            text: "离线语音包已安装完成，为确保生效，请重启应用。"
            wrapMode: Text.Wrap
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: 8
            Button {
                objectName: "voicePackRestartLater"
                flat: true
                text: "稍后"
                onClicked: Navigator.back()
            }
            Button {
                objectName: "voicePackRestartOk"
                highlighted: true
                text: "我知道了"
                onClicked: Navigator.back()
            }
        }
    }
}
