import QtQuick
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

    // The decorative circle in the corner, its diameter 0.6 of the width, a
    // fifth of it over the right edge and two fifths over the top, cut by the
    // card's rounded edge: a clip would cut it square, and the corner outside
    // the card would show it.
    RoundedFillCircle {
        anchors.fill: parent
        radius: root.radius
        circleRadius: root.width * 0.3
        centerX: root.width * 0.94
        centerY: root.width * 0.06
        color: Qt.rgba(1, 1, 1, 0.12)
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
