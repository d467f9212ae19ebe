import QtQuick
import QtQuick.Shapes
import Queyan.Design
import Queyan.Widgets

// A card-shaped placeholder while the first page loads: grey blocks for the
// cover, the title and two lines, under a highlight that sweeps across.
Rectangle {
    id: placeholder

    // The width of the second line (70 % of the screen's).
    property real lineWidth: width * 0.7

    readonly property var tones: DesignTokens.tones

    objectName: "articlePlaceholder"
    implicitHeight: blocks.implicitHeight + 2 * Ui.dp(16)
    radius: Ui.dp(20)
    color: tones.skeletonCard

    Column {
        id: blocks
        x: Ui.dp(16)
        y: Ui.dp(16)
        width: parent.width - 2 * Ui.dp(16)
        spacing: Ui.dp(12)
        Rectangle { width: parent.width; height: Ui.dp(120); radius: Ui.dp(12); color: placeholder.tones.skeleton }
        Rectangle { width: Math.min(parent.width, Ui.dp(180)); height: Ui.dp(14); radius: Ui.dp(4); color: placeholder.tones.skeleton }
        Rectangle { width: parent.width; height: Ui.dp(12); radius: Ui.dp(4); color: placeholder.tones.skeleton }
        Rectangle { width: Math.min(parent.width, placeholder.lineWidth); height: Ui.dp(12); radius: Ui.dp(4); color: placeholder.tones.skeleton }
    }

    // The highlight, half the card wide, cut by the card's rounded edge (a
    // clip would cut it square); it moves by its gradient's ends.
    RoundedFill {
        id: sweep
        property real from: -width / 2
        anchors.fill: parent
        radius: placeholder.radius
        opacity: 0.5
        fillGradient: LinearGradient {
            x1: sweep.from
            y1: 0
            x2: sweep.from + sweep.width / 2
            y2: 0
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 0.5; color: DesignTokens.withOpacity(placeholder.tones.card, 0.8) }
            GradientStop { position: 1; color: "transparent" }
        }
        NumberAnimation on from {
            from: -sweep.width / 2
            to: placeholder.width
            duration: 1500
            loops: Animation.Infinite
            running: placeholder.visible
        }
    }
}
