pragma ComponentBehavior: Bound
import QtQuick
import Queyan.Widgets

// Five stars, the first `difficulty` of them filled.
Row {
    id: stars

    property int difficulty
    property color filledColor
    property color emptyColor
    property real starSize: 14

    spacing: 1

    Repeater {
        model: 5
        MaterialIcon {
            required property int index
            name: index < stars.difficulty ? "star" : "star_border"
            size: stars.starSize
            color: index < stars.difficulty ? stars.filledColor : stars.emptyColor
        }
    }
}
