import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.TtsTextReader

// Start or stop, pause and resume. Pause and resume work only while reading.
CardFrame {
    id: panel

    property TtsTextReaderController controller
    property bool larger: false
    readonly property bool reading: controller ? controller.isReading : false

    objectName: "ttsControlPanel"

    Label { textFormat: Text.PlainText; text: "播放控制"; font.bold: true; font.pixelSize: Ui.sp(16) }

    Item {
        width: parent.width
        implicitHeight: Ui.dp(panel.larger ? 112 : 96)

        Rectangle {
            anchors.centerIn: parent
            width: button.width + (panel.reading ? Ui.dp(20) : Ui.dp(8))
            height: width
            radius: width / 2
            color: DesignTokens.withOpacity(DesignTokens.primary, panel.reading ? 0.25 : 0.1)
            Behavior on width { NumberAnimation { duration: 300 } }
        }
        Rectangle {
            id: button
            objectName: "ttsPlayButton"
            anchors.centerIn: parent
            width: Ui.dp(panel.larger ? 88 : 76)
            height: width
            radius: width / 2
            color: DesignTokens.primary
            MaterialIcon {
                anchors.centerIn: parent
                name: panel.reading ? "stop" : "play_arrow"
                size: panel.larger ? 44 : 38
                color: "white"
            }
            TapArea {
                anchors.fill: parent
                onTapped: {
                    if (!panel.controller)
                        return
                    if (panel.reading)
                        panel.controller.stopReading()
                    else
                        panel.controller.startReading()
                }
            }
        }
    }

    RowLayout {
        width: parent.width
        spacing: Ui.dp(12)
        Repeater {
            model: [{name: "Pause", icon: "pause", text: "暂停", accent: FixedColors.orange75},
                    {name: "Resume", icon: "play_arrow", text: "继续", accent: FixedColors.blue56}]
            Rectangle {
                id: small
                required property var modelData
                objectName: "tts" + modelData.name + "Button"
                Layout.fillWidth: true
                implicitHeight: Ui.dp(44)
                radius: Ui.dp(12)
                // Idle, it greys out yet keeps its label readable.
                readonly property color face: enabled ? Qt.tint(panel.fill, DesignTokens.withOpacity(modelData.accent, 0.12))
                                                      : DesignTokens.tones.chip
                readonly property color ink: enabled ? DesignTokens.readable(modelData.accent, face, 4.5)
                                                     : DesignTokens.tones.textMuted
                enabled: panel.reading
                color: face
                border.width: Ui.dp(1)
                border.color: enabled ? DesignTokens.withOpacity(modelData.accent, 0.5) : DesignTokens.tones.rule
                RowLayout {
                    anchors.centerIn: parent
                    spacing: Ui.dp(6)
                    MaterialIcon { name: small.modelData.icon; size: 20; color: small.ink }
                    Label { textFormat: Text.PlainText; text: small.modelData.text; font.pixelSize: Ui.sp(14); color: small.ink }
                }
                TapArea {
                    anchors.fill: parent
                    enabled: small.enabled
                    onTapped: {
                        if (small.modelData.name === "Pause")
                            panel.controller.pauseReading()
                        else
                            panel.controller.resumeReading()
                    }
                }
            }
        }
    }
}
