import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets

// Rate, volume, pitch and playback speed in percent. A slider reports its
// position while dragged and committed() once the drag ends.
TtsSettingsCard {
    id: selector

    property real rate: 50
    property real volume: 100
    property real pitch: 100
    property real playbackSpeed: 100
    signal rateMoved(real percent)
    signal volumeMoved(real percent)
    signal pitchMoved(real percent)
    signal playbackSpeedMoved(real percent)
    signal committed()

    objectName: "ttsParameterSelector"
    icon: "tune"
    title: "语音参数"

    Repeater {
        model: [{name: "Rate", label: "语速", from: 10, to: 200},
                {name: "Volume", label: "音量", from: 10, to: 100},
                {name: "Pitch", label: "音调（会影响发音准确性）", from: 50, to: 200},
                {name: "PlaybackSpeed", label: "播放速度", from: 25, to: 200}]

        Column {
            id: row
            required property var modelData
            readonly property real percent: modelData.name === "Rate" ? selector.rate
                                          : modelData.name === "Volume" ? selector.volume
                                          : modelData.name === "Pitch" ? selector.pitch : selector.playbackSpeed
            function report(value) {
                if (modelData.name === "Rate") selector.rateMoved(value)
                else if (modelData.name === "Volume") selector.volumeMoved(value)
                else if (modelData.name === "Pitch") selector.pitchMoved(value)
                else selector.playbackSpeedMoved(value)
            }
            width: parent.width
            spacing: Ui.dp(2)

            RowLayout {
                width: parent.width
                Text {
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    text: row.modelData.label
                    font.pixelSize: Ui.sp(14)
                    color: AppColor.themeTextColor
                }
                Rectangle {
                    implicitWidth: chip.implicitWidth + Ui.dp(16)
                    implicitHeight: Ui.dp(24)
                    radius: Ui.dp(12)
                    color: DesignTokens.withOpacity(DesignTokens.primary, 0.12)
                    Text {
                        textFormat: Text.PlainText
                        id: chip
                        objectName: "ttsPercent" + row.modelData.name
                        anchors.centerIn: parent
                        text: Math.round(row.percent) + "%"
                        font.pixelSize: Ui.sp(12)
                        font.bold: true
                        color: DesignTokens.primaryText
                    }
                }
            }
            Slider {
                objectName: "ttsSlider" + row.modelData.name
                width: parent.width
                from: row.modelData.from
                to: row.modelData.to
                value: row.percent
                onMoved: {
                    row.report(value)
                    if (!pressed)
                        selector.committed()
                }
                onPressedChanged: if (!pressed) selector.committed()
            }
        }
    }
}
