import QtQuick
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Walkman

// The floating bar: previous word, the play toggle, next word.
WalkmanPanel {
    id: bar

    property bool large: false
    readonly property WalkmanController controller: Registry.find("WalkmanController")
    readonly property bool playing: controller ? controller.isPlaying : false

    // The keyboard starts at the play toggle once a book's words are in.
    function focusToggle() { toggle.forceActiveFocus(Qt.OtherFocusReason) }

    objectName: "walkmanControlBar"
    z: 10
    radius: Ui.dp(32)
    implicitHeight: Ui.dp(large ? 96 : 84)

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: Ui.dp(20)
        anchors.rightMargin: Ui.dp(20)
        SkipButton {
            objectName: "walkmanPrevious"
            icon: "skip_previous"
            label: "上一个"
            large: bar.large
            onTapped: if (bar.controller) bar.controller.previousWord()
        }
        Item { Layout.fillWidth: true }
        Item {
            implicitWidth: Ui.dp(bar.large ? 72 : 64)
            implicitHeight: implicitWidth
            BoxShadow {
                anchors.fill: playFace
                anchors.margins: -margin
                radius: playFace.radius
                blurRadius: Ui.dp(14)
                offsetY: Ui.dp(4)
                color: DesignTokens.withOpacity(DesignTokens.primary, 0.4)
            }
            Rectangle {
                id: playFace
                anchors.fill: parent
                radius: width / 2
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: DesignTokens.readable(DesignTokens.primary, "white", 3) }
                    GradientStop { position: 1; color: DesignTokens.readable(DesignTokens.secondary, "white", 3) }
                }
                MaterialIcon {
                    objectName: "walkmanToggleIcon"
                    anchors.centerIn: parent
                    name: bar.playing ? "pause" : "play_arrow"
                    size: bar.large ? 40 : 32
                    color: "white"
                }
            }
            TapArea {
                id: toggle
                objectName: "walkmanToggle"
                anchors.fill: parent
                ringRadius: width / 2
                Accessible.name: bar.playing ? "暂停" : "播放"
                onTapped: WalkmanViews.togglePlayback(bar.controller)
            }
        }
        Item { Layout.fillWidth: true }
        SkipButton {
            objectName: "walkmanNext"
            icon: "skip_next"
            label: "下一个"
            large: bar.large
            onTapped: if (bar.controller) bar.controller.nextWord()
        }
    }

    component SkipButton: TapArea {
        id: skip
        property string icon
        property string label
        property bool large: false
        implicitWidth: Ui.dp(large ? 56 : 48)
        implicitHeight: implicitWidth
        ringRadius: Ui.dp(16)
        Accessible.name: label
        Rectangle {
            anchors.fill: parent
            radius: Ui.dp(16)
            color: DesignTokens.tones.controlFill
        }
        MaterialIcon {
            anchors.centerIn: parent
            name: skip.icon
            size: skip.large ? 36 : 32
            color: DesignTokens.tones.textEmphasis
        }
    }
}
