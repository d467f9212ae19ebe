import QtQuick
import QtQuick.Shapes

// A rounded box filled with a diagonal gradient of three colours, top left to
// bottom right, with an optional border. Its children lie on top.
Item {
    id: box

    property color firstColor
    property color middleColor
    property color lastColor
    property real radius: 16
    property color borderColor: "transparent"
    property real borderWidth: 0

    readonly property real r: Math.min(radius, width / 2, height / 2)

    Shape {
        anchors.fill: parent
        antialiasing: true

        ShapePath {
            strokeColor: box.borderWidth > 0 ? box.borderColor : "transparent"
            strokeWidth: box.borderWidth
            fillGradient: LinearGradient {
                x1: 0
                y1: 0
                x2: box.width
                y2: box.height
                GradientStop { position: 0; color: box.firstColor }
                GradientStop { position: 0.5; color: box.middleColor }
                GradientStop { position: 1; color: box.lastColor }
            }
            startX: box.r
            startY: 0
            PathLine { x: box.width - box.r; y: 0 }
            PathArc { x: box.width; y: box.r; radiusX: box.r; radiusY: box.r }
            PathLine { x: box.width; y: box.height - box.r }
            PathArc { x: box.width - box.r; y: box.height; radiusX: box.r; radiusY: box.r }
            PathLine { x: box.r; y: box.height }
            PathArc { x: 0; y: box.height - box.r; radiusX: box.r; radiusY: box.r }
            PathLine { x: 0; y: box.r }
            PathArc { x: box.r; y: 0; radiusX: box.r; radiusY: box.r }
        }
    }
}
