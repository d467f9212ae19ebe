import QtQuick
import Queyan.Design
import Queyan.Widgets

// The round sound button. A tap gives a light haptic tap and a short press
// (grow and dim, then back), and only then `tapped()`: the page decides what
// plays. With `speakText` the button also reads that text aloud.
//   AudioPlayButton { size: Ui.dp(44); gradientColors: [FixedColors.violet48, FixedColors.indigo68]; glowColor: FixedColors.violet48
//                     icon: "volume_up"; iconColor: "white"; onTapped: … }
Item {
    id: root

    property real size: Ui.dp(44)
    property var gradientColors: [DesignTokens.primary, DesignTokens.primary]
    property color glowColor: DesignTokens.primary
    property string icon: "volume_up"
    property color iconColor: "white"
    property string label
    property int labelSize: 12
    property int labelWeight: Font.Medium
    property color labelColor: AppColor.themeTextColor
    property alias speakText: press.speakText
    property alias speakLanguage: press.speakLanguage
    // The press value as drawn, 0 … 1.
    property real progress: 0

    readonly property real pressScale: 1 + 0.03 * (1 - (1 - progress) * (1 - progress))
    readonly property real pressOpacity: 1 - 0.15 * (progress < 0.5 ? 2 * progress * progress
                                                                    : 1 - 2 * (1 - progress) * (1 - progress))

    signal tapped()

    objectName: "audioPlayButton"
    implicitWidth: Math.max(size, labelText.visible ? labelText.implicitWidth : 0)
    implicitHeight: size + (labelText.visible ? Ui.dp(6) + labelText.implicitHeight : 0)

    AudioPlayButtonPress {
        id: press
        onForwardStarted: (from, durationMs) => {
            reverse.stop()
            forward.stop()
            root.progress = from
            forward.duration = durationMs
            forward.start()
        }
        onReverseStarted: durationMs => {
            forward.stop()
            reverse.duration = durationMs
            reverse.start()
        }
        onFinished: root.tapped()
    }
    NumberAnimation { id: forward; target: root; property: "progress"; to: 1 }
    NumberAnimation { id: reverse; target: root; property: "progress"; to: 0 }

    Item {
        id: disc
        objectName: "audioPlayDisc"
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.size
        height: root.size
        scale: root.pressScale
        opacity: root.pressOpacity

        BoxShadow {
            anchors.fill: parent
            anchors.margins: -margin
            radius: root.size / 2
            blurRadius: Ui.dp(12)
            offsetY: Ui.dp(4)
            color: DesignTokens.withOpacity(root.glowColor, 0.35)
        }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            // Top-left to bottom-right.
            rotation: -45
            gradient: Gradient {
                GradientStop { position: 0; color: root.gradientColors[0] ?? root.glowColor }
                GradientStop {
                    position: 1
                    color: root.gradientColors[root.gradientColors.length - 1] ?? root.glowColor
                }
            }
        }
        MaterialIcon {
            anchors.centerIn: parent
            name: root.icon
            size: root.size / 2 / Ui.scale
            color: root.iconColor
        }
    }

    Text {
        id: labelText
        objectName: "audioPlayLabel"
        anchors { horizontalCenter: parent.horizontalCenter; top: disc.bottom; topMargin: Ui.dp(6) }
        visible: root.label !== ""
        text: root.label
        textFormat: Text.PlainText
        font.pixelSize: Ui.sp(root.labelSize)
        font.weight: root.labelWeight
        color: root.labelColor
    }

    TapHandler {
        onTapped: press.press()
    }

    // The keyboard reaches it too: Tab stops here, Enter and Space press it.
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            event.accepted = true
            if (!event.isAutoRepeat)
                press.press()
        }
    }
    FocusRing {
        anchors.fill: disc
        cornerRadius: root.size / 2
    }
}
