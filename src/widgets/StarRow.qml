import QtQuick
import Queyan.Widgets

// A row of stars, the first `filled` of them full: a difficulty or a rating.
Row {
    id: stars

    property int filled
    property int count: 5
    property real size: 14
    property color filledColor
    property color emptyColor: filledColor
    // Full stars, as many as there are places (a stored value may be out of range).
    readonly property int shown: Math.max(0, Math.min(count, filled))

    Accessible.role: Accessible.StaticText
    Accessible.name: shown + "星"

    Repeater {
        model: stars.count
        delegate: MaterialIcon {
            required property int index
            objectName: "star"
            name: index < stars.shown ? "star" : "star_border"
            size: stars.size
            color: index < stars.shown ? stars.filledColor : stars.emptyColor
        }
    }
}
