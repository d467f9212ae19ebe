import QtQuick
import QtQuick.Shapes

// A rounded rectangle's area filled with a colour or a Shapes gradient: the
// form of a decoration inside a rounded card (a circle, a band, a sheen) is
// its gradient, and its outline is the card's. A clip would cut such a
// decoration square, and its corners would show outside the card.
// A moving decoration moves its gradient's ends, never its stops or their
// colours: a Shape keeps a texture for every set of stops it has drawn.
// Each corner may have a radius of its own (a piece of a card that reaches
// only some of its corners); each is held to half the shorter side.
Shape {
    id: fill

    property real radius: 0
    property real topLeftRadius: radius
    property real topRightRadius: radius
    property real bottomRightRadius: radius
    property real bottomLeftRadius: radius
    property color fillColor: "transparent"
    property ShapeGradient fillGradient: null
    // An outline along the edge, none by default.
    property color strokeColor: "transparent"
    property real strokeWidth: -1

    readonly property real most: Math.min(width, height) / 2
    readonly property real tl: Math.max(0, Math.min(topLeftRadius, most))
    readonly property real tr: Math.max(0, Math.min(topRightRadius, most))
    readonly property real br: Math.max(0, Math.min(bottomRightRadius, most))
    readonly property real bl: Math.max(0, Math.min(bottomLeftRadius, most))

    ShapePath {
        id: path
        strokeColor: fill.strokeColor
        strokeWidth: fill.strokeWidth
        // The hardware renderer draws no fill whose colour is transparent,
        // not even a gradient one; the gradient alone shows where it is set.
        fillColor: fill.fillGradient ? "white" : fill.fillColor
        fillGradient: fill.fillGradient
        startX: fill.tl
        startY: 0
        PathLine { x: fill.width - fill.tr; y: 0 }
        PathArc { x: fill.width; y: fill.tr; radiusX: fill.tr; radiusY: fill.tr }
        PathLine { x: fill.width; y: fill.height - fill.br }
        PathArc { x: fill.width - fill.br; y: fill.height; radiusX: fill.br; radiusY: fill.br }
        PathLine { x: fill.bl; y: fill.height }
        PathArc { x: 0; y: fill.height - fill.bl; radiusX: fill.bl; radiusY: fill.bl }
        PathLine { x: 0; y: fill.tl }
        PathArc { x: fill.tl; y: 0; radiusX: fill.tl; radiusY: fill.tl }
    }
}
