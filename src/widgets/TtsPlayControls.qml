import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets

// The auto-play switch and the sample sentence button.
ColumnLayout {
    id: controls

    property bool testing: false
    signal playTapped()
    signal stopTapped()
    signal autoPlayToggled(bool enabled)
    property bool autoPlayEnabled: false

    spacing: Ui.dp(10)

    RowLayout {
        Layout.fillWidth: true
        spacing: Ui.dp(8)
        MaterialIcon { name: "play_circle_outline"; size: 22; color: DesignTokens.primaryText }
        Text {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: "自动播放单词发音"
            font.pixelSize: Ui.sp(14)
            color: AppColor.themeTextColor
        }
        Switch {
            objectName: "ttsAutoPlaySwitch"
            checked: controls.autoPlayEnabled
            onToggled: controls.autoPlayToggled(checked)
        }
    }
    Button {
        objectName: "ttsTestButton"
        Layout.fillWidth: true
        highlighted: true
        Material.background: DesignTokens.primary
        contentItem: Item {
            implicitHeight: testRow.implicitHeight
            Row {
                id: testRow
                anchors.centerIn: parent
                spacing: Ui.dp(6)
                MaterialIcon { name: controls.testing ? "stop" : "volume_up"; size: 20; color: "white" }
                Text {
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    text: controls.testing ? "停止试听" : "试听语音"
                    color: "white"
                    font.pixelSize: Ui.sp(14)
                    font.bold: true
                }
            }
        }
        onClicked: controls.testing ? controls.stopTapped() : controls.playTapped()
    }
}
