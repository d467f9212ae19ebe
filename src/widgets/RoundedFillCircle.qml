import QtQuick
import QtQuick.Shapes

// A circle of `color` (centre and radius in the fill's own coordinates) cut by
// the rounded outline it fills: a card's corner circle. Its edge fades over
// the last 2 % of the radius, a pixel or so at a card's size, so it reads as
// smooth as a Rectangle's circle (a Shape's own edges have no antialiasing
// without multisampling). The stops are fixed, whatever the size
// (RoundedFill).
RoundedFill {
    id: circle

    property real centerX: 0
    property real centerY: 0
    property real circleRadius: 0
    property color color: "white"

    fillGradient: RadialGradient {
        centerX: circle.centerX
        centerY: circle.centerY
        focalX: circle.centerX
        focalY: circle.centerY
        centerRadius: circle.circleRadius
        GradientStop { position: 0; color: circle.color }
        GradientStop { position: 0.98; color: circle.color }
        GradientStop { position: 1; color: Qt.rgba(circle.color.r, circle.color.g, circle.color.b, 0) }
    }
}
