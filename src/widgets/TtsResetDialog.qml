import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets

// Asks before the speech settings go back to their defaults; closes with
// true only on "确认重置".
Item {
    id: dialog

    objectName: "ttsResetDialog"
    implicitWidth: Ui.dp(360)
    implicitHeight: column.implicitHeight + Ui.dp(48)

    ColumnLayout {
        id: column
        anchors { fill: parent; margins: Ui.dp(24) }
        spacing: Ui.dp(16)

        RowLayout {
            spacing: Ui.dp(8)
            MaterialIcon { name: "warning"; size: 24; color: FixedColors.orange69 }
            Label { textFormat: Text.PlainText; text: "确认重置"; font.pixelSize: Ui.sp(20); font.bold: true }
        }
        Label {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: "确定要将所有语音设置恢复到默认值吗？\n\n这将重置：\n• 语言设置\n• 语速设置\n• 音量设置\n• 音调设置\n• 播放速度设置"
            wrapMode: Text.Wrap
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: Ui.dp(8)
            Button {
                objectName: "ttsResetCancel"
                flat: true
                text: "取消"
                onClicked: Navigator.back(false)
            }
            Button {
                objectName: "ttsResetConfirm"
                text: "确认重置"
                Material.background: DesignTokens.primary
                Material.foreground: "white"
                onClicked: Navigator.back(true)
            }
        }
    }
}
