import QtQuick
import Queyan.Design

// A thin bar with rounded ends showing `value` from 0 to 1.
Rectangle {
    id: bar

    property real value
    property color fill

    implicitHeight: 6
    radius: height / 2
    color: DesignTokens.withOpacity(DesignTokens.tones.idle, 0.2)

    Rectangle {
        objectName: "questProgressFill"
        width: bar.width * Math.max(0, Math.min(1, bar.value))
        height: bar.height
        radius: bar.radius
        color: bar.fill
    }
}
