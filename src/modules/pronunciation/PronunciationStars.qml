import QtQuick
import Queyan.Design
import Queyan.Widgets

// Five amber stars, the first `filled` of them full.
Row {
    id: stars

    property int filled
    property real size: 14
    // What they stand on: the stars are darkened to read there.
    property color ground: FixedColors.white

    spacing: 0
    Accessible.name: filled + "星"

    Repeater {
        model: 5
        delegate: MaterialIcon {
            required property int index
            name: index < stars.filled ? "star" : "star_border"
            size: stars.size
            color: DesignTokens.readable(FixedColors.amber82, stars.ground, 3)
        }
    }
}
