import QtQuick
import Queyan.Design
import Queyan.Invite

// A band of light across its area: a diagonal gradient (transparent, `color`
// at 10 %, transparent) whose stops follow `progress`, turned about the
// centre by a full turn per loop. Only bindings change per frame.
Item {
    id: sheen

    property real progress: 0
    property color color: DesignTokens.primary

    readonly property var stops: InviteViews.sheenStops(progress)
    readonly property real side: Math.sqrt(width * width + height * height)

    clip: true

    Rectangle {
        anchors.centerIn: parent
        width: sheen.side
        height: sheen.side
        // A vertical gradient turned to run from the top left to the bottom right.
        rotation: -45 + 360 * sheen.progress
        gradient: Gradient {
            GradientStop { position: sheen.stops[0]; color: "transparent" }
            GradientStop { position: sheen.stops[1]; color: DesignTokens.withOpacity(sheen.color, 0.1) }
            GradientStop { position: sheen.stops[2]; color: "transparent" }
        }
    }
}
