import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.Pronunciation

// What the course plays, with a stop button; nothing while it plays nothing.
Rectangle {
    id: status

    property PronunciationController controller

    readonly property color ink: DesignTokens.readable(DesignTokens.primary, DesignTokens.tones.card, 4.5)

    objectName: "pronunciationPlaybackStatus"
    visible: controller !== null && controller.isPlayingAudio
    implicitHeight: visible ? statusRow.implicitHeight + Ui.dp(20) : 0
    radius: Ui.dp(12)
    color: DesignTokens.withOpacity(DesignTokens.primary, 0.1)
    border.width: 1
    border.color: DesignTokens.withOpacity(DesignTokens.primary, 0.3)

    RowLayout {
        id: statusRow
        anchors.fill: parent
        anchors.leftMargin: Ui.dp(12)
        anchors.rightMargin: Ui.dp(6)
        spacing: Ui.dp(8)
        MaterialIcon { name: "volume_up"; size: 20; color: status.ink }
        Text {
            objectName: "pronunciationPlaybackText"
            Layout.fillWidth: true
            text: status.controller ? status.controller.currentPlayingText : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: Ui.sp(14)
            color: status.ink
        }
        Rectangle {
            id: stop
            objectName: "pronunciationPlaybackStop"
            implicitWidth: Ui.dp(32)
            implicitHeight: Ui.dp(32)
            radius: width / 2
            color: DesignTokens.withOpacity(DesignTokens.primary, 0.15)
            MaterialIcon { anchors.centerIn: parent; name: "stop"; size: 18; color: status.ink }
            TapArea {
                anchors.fill: parent
                ringRadius: stop.radius
                Accessible.name: "停止播放"
                onTapped: if (status.controller) status.controller.stopAudio()
            }
        }
    }
}
