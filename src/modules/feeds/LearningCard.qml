import QtQuick
import QtQuick.Shapes
import Queyan.Design
import Queyan.Widgets
import Queyan.Feeds

// One feature card on its accent colour: the icon in a white square, the
// title and a two-line subtitle.
Rectangle {
    id: root

    property var card: null
    property bool desktop: false
    property bool tablet: false

    readonly property real iconBox: Ui.dp(desktop ? 60 : tablet ? 48 : 44)

    radius: Ui.dp(16)
    color: root.card ? root.card.color : "transparent"

    // The decorative circle in the corner, cut by the card's rounded edge: a
    // clip would cut it square, and the corner outside the card would show it.
    Shape {
        id: circle
        // The circle: its diameter 0.6 of the width, a fifth of it over the
        // right edge and two fifths over the top.
        readonly property real r: root.width * 0.3
        readonly property real cx: root.width * 0.94
        readonly property real cy: root.width * 0.06
        readonly property real corner: Math.min(root.radius, root.width / 2, root.height / 2)
        // Where the circle crosses the top edge and the right edge.
        readonly property real topX: cx - Math.sqrt(r * r - cy * cy)
        readonly property real rightY: cy + Math.sqrt(r * r - (root.width - cx) * (root.width - cx))
        anchors.fill: parent
        visible: root.width > 0
        ShapePath {
            strokeWidth: -1
            fillColor: Qt.rgba(1, 1, 1, 0.12)
            // Where the circle leaves the top edge, along it to the corner,
            // round the corner, down the right edge and back on the circle.
            startX: circle.topX
            startY: 0
            PathLine { x: root.width - circle.corner; y: 0 }
            PathArc { x: root.width; y: circle.corner; radiusX: circle.corner; radiusY: circle.corner }
            PathLine { x: root.width; y: circle.rightY }
            PathArc { x: circle.topX; y: 0; radiusX: circle.r; radiusY: circle.r }
        }
    }

    Column {
        anchors.fill: parent
        anchors.margins: Ui.dp(root.desktop ? 18 : 12)
        spacing: Ui.dp(root.desktop ? 10 : 6)

        Rectangle {
            width: root.iconBox
            height: root.iconBox
            radius: Ui.dp(12)
            color: "white"

            MaterialIcon {
                anchors.centerIn: parent
                name: root.card ? root.card.icon : ""
                size: root.desktop ? 32 : 24
                color: root.card ? root.card.color : "black"
            }
        }
        Text {
            width: parent.width
            text: root.card ? root.card.title : ""
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: Ui.sp(root.desktop ? 20 : 16)
            font.weight: Font.ExtraBold
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Text {
            width: parent.width
            text: root.card ? root.card.subtitle : ""
            textFormat: Text.PlainText
            color: "white"
            font.pixelSize: Ui.sp(root.desktop ? 14 : root.tablet ? 11 : 12)
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            maximumLineCount: 2
        }
    }
}
