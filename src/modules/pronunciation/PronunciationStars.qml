import QtQuick
import Queyan.Design
import Queyan.Widgets

// Five amber stars, the first `filled` of them full.
Row {
    id: stars

    property int filled
    property real size: 14

    spacing: 0
    Accessible.name: filled + "星"

    Repeater {
        model: 5
        delegate: MaterialIcon {
            required property int index
            name: index < stars.filled ? "star" : "star_border"
            size: stars.size
            color: FixedColors.amber82
        }
    }
}
