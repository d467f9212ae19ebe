import QtQuick
import QtQuick.Shapes

// A circle of `color` (centre and radius in the card's coordinates) cut by
// the card's rounded outline (`radius`, its corners'): a card's corner
// circle. Its edge fades over the last 2 % of the radius, a pixel or so at a
// card's size, so it reads as smooth as a Rectangle's circle (a Shape's own
// edges have no antialiasing without multisampling); the stops are fixed,
// whatever the size (RoundedFill).
Item {
    id: circle

    property real radius: 0
    property real centerX: 0
    property real centerY: 0
    property real circleRadius: 0
    property color color: "white"

    // The circle's square within the card, at least a corner's two radii
    // across: the fill covers no more, so a frame drawn in software paints the
    // circle's corner and not the whole card.
    readonly property real span: 2 * radius
    readonly property real fromX: Math.max(0, Math.min(centerX - circleRadius, width - span))
    readonly property real toX: Math.min(width, Math.max(centerX + circleRadius, span))
    readonly property real fromY: Math.max(0, Math.min(centerY - circleRadius, height - span))
    readonly property real toY: Math.min(height, Math.max(centerY + circleRadius, span))

    RoundedFill {
        id: piece
        x: circle.fromX
        y: circle.fromY
        width: Math.max(0, circle.toX - circle.fromX)
        height: Math.max(0, circle.toY - circle.fromY)
        // Rounded where it reaches the card's corners only.
        topLeftRadius: circle.fromX === 0 && circle.fromY === 0 ? circle.radius : 0
        topRightRadius: circle.toX === circle.width && circle.fromY === 0 ? circle.radius : 0
        bottomRightRadius: circle.toX === circle.width && circle.toY === circle.height ? circle.radius : 0
        bottomLeftRadius: circle.fromX === 0 && circle.toY === circle.height ? circle.radius : 0
        fillGradient: RadialGradient {
            centerX: circle.centerX - piece.x
            centerY: circle.centerY - piece.y
            focalX: centerX
            focalY: centerY
            centerRadius: circle.circleRadius
            GradientStop { position: 0; color: circle.color }
            GradientStop { position: 0.98; color: circle.color }
            GradientStop { position: 1; color: Qt.rgba(circle.color.r, circle.color.g, circle.color.b, 0) }
        }
    }
}
