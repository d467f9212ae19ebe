import QtQuick
import QtQuick.Shapes

// A rounded card filled with a diagonal gradient, top left to bottom right
// (the holiday banner, the easter-egg dialog). Its children lie on top.
Item {
    id: card

    property color startColor
    property color endColor
    property real radius: 16

    readonly property real r: Math.min(radius, width / 2, height / 2)

    Shape {
        anchors.fill: parent
        antialiasing: true

        ShapePath {
            strokeColor: "transparent"
            strokeWidth: 0
            fillGradient: LinearGradient {
                x1: 0
                y1: 0
                x2: card.width
                y2: card.height
                GradientStop { position: 0; color: card.startColor }
                GradientStop { position: 1; color: card.endColor }
            }
            startX: card.r
            startY: 0
            PathLine { x: card.width - card.r; y: 0 }
            PathArc { x: card.width; y: card.r; radiusX: card.r; radiusY: card.r }
            PathLine { x: card.width; y: card.height - card.r }
            PathArc { x: card.width - card.r; y: card.height; radiusX: card.r; radiusY: card.r }
            PathLine { x: card.r; y: card.height }
            PathArc { x: 0; y: card.height - card.r; radiusX: card.r; radiusY: card.r }
            PathLine { x: 0; y: card.r }
            PathArc { x: card.r; y: 0; radiusX: card.r; radiusY: card.r }
        }
    }
}
