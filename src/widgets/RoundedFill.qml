import QtQuick
import QtQuick.Shapes

// A rounded rectangle's area filled with a colour or a Shapes gradient: the
// form of a decoration inside a rounded card (a circle, a band, a sheen) is
// its gradient, and its outline is the card's. A clip would cut such a
// decoration square, and its corners would show outside the card.
// A moving decoration moves its gradient's ends, never its stops or their
// colours: a Shape keeps a texture for every set of stops it has drawn.
Shape {
    id: fill

    property real radius: 0
    property color fillColor: "transparent"
    property ShapeGradient fillGradient: null

    readonly property real r: Math.max(0, Math.min(radius, width / 2, height / 2))

    ShapePath {
        id: path
        strokeWidth: -1
        // The hardware renderer draws no fill whose colour is transparent,
        // not even a gradient one; the gradient alone shows where it is set.
        fillColor: fill.fillGradient ? "white" : fill.fillColor
        fillGradient: fill.fillGradient
        startX: fill.r
        startY: 0
        PathLine { x: fill.width - fill.r; y: 0 }
        PathArc { x: fill.width; y: fill.r; radiusX: fill.r; radiusY: fill.r }
        PathLine { x: fill.width; y: fill.height - fill.r }
        PathArc { x: fill.width - fill.r; y: fill.height; radiusX: fill.r; radiusY: fill.r }
        PathLine { x: fill.r; y: fill.height }
        PathArc { x: 0; y: fill.height - fill.r; radiusX: fill.r; radiusY: fill.r }
        PathLine { x: 0; y: fill.r }
        PathArc { x: fill.r; y: 0; radiusX: fill.r; radiusY: fill.r }
    }
}
