import QtQuick
import QtQuick.Shapes

// A rounded card filled with a diagonal gradient, top left to bottom right
// (the holiday banner, the easter-egg dialog). Its children lie on top.
Item {
    id: card

    property color startColor
    property color endColor
    property real radius: 16

    RoundedFill {
        anchors.fill: parent
        antialiasing: true
        radius: card.radius
        fillGradient: LinearGradient {
            x1: 0
            y1: 0
            x2: card.width
            y2: card.height
            GradientStop { position: 0; color: card.startColor }
            GradientStop { position: 1; color: card.endColor }
        }
    }
}
