import QtQuick
import QtQuick.Shapes
import Queyan.Design
import Queyan.Widgets

// A band of light across its rounded area, cut by the area's edge: a
// gradient (transparent, `color` at 10 %, transparent) 0.6 of the diagonal
// wide, centred at `progress` along the diagonal from the top left, its
// direction turned about the centre by a full turn per loop. The band moves
// by the gradient's ends alone (RoundedFill).
RoundedFill {
    id: sheen

    property real progress: 0
    property color color: DesignTokens.primary

    // From the centre to the gradient's start, half the diagonal long.
    readonly property real angle: (-45 + 360 * progress) * Math.PI / 180
    readonly property real half: Math.sqrt(width * width + height * height) / 2
    readonly property real ux: half * Math.sin(angle)
    readonly property real uy: -half * Math.cos(angle)
    // Where along the diagonal (0 the start, 1 the end) the band begins and ends.
    readonly property real from: progress - 0.3
    readonly property real to: progress + 0.3

    fillGradient: LinearGradient {
        x1: sheen.width / 2 + sheen.ux * (1 - 2 * sheen.from)
        y1: sheen.height / 2 + sheen.uy * (1 - 2 * sheen.from)
        x2: sheen.width / 2 + sheen.ux * (1 - 2 * sheen.to)
        y2: sheen.height / 2 + sheen.uy * (1 - 2 * sheen.to)
        GradientStop { position: 0; color: "transparent" }
        GradientStop { position: 0.5; color: DesignTokens.withOpacity(sheen.color, 0.1) }
        GradientStop { position: 1; color: "transparent" }
    }
}
