import QtQuick
import Queyan.Design
import Queyan.Widgets
import Queyan.Stress

// The line of the running playback, with its stop button.
Rectangle {
    id: status

    property StressController controller
    property bool large: false

    objectName: "stressPlaybackStatus"
    visible: !!controller && controller.isPlayingAudio
    height: visible ? row.implicitHeight + Ui.dp(24) : 0
    radius: Ui.dp(12)
    color: DesignTokens.withOpacity(DesignTokens.primary, ThemeService.isDarkMode ? 0.25 : 0.1)

    Row {
        id: row
        x: Ui.dp(16)
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - Ui.dp(32)
        spacing: Ui.dp(10)
        MaterialIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "volume_up"
            size: status.large ? 22 : 20
            color: AppColor.themeTextColor
        }
        Text {
            objectName: "stressPlayingText"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - Ui.dp(72)
            text: status.controller ? status.controller.currentPlayingText : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: AppColor.themeTextColor
            font.pixelSize: Ui.sp(status.large ? 16 : 14)
        }
        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: Ui.dp(32)
            height: Ui.dp(32)
            MaterialIcon {
                anchors.centerIn: parent
                name: "stop"
                size: 22
                color: DesignTokens.tones.errorText
            }
            TapArea {
                objectName: "stressStatusStop"
                anchors.fill: parent
                ringRadius: Ui.dp(16)
                onTapped: status.controller.stopAudio()
            }
        }
    }
}
