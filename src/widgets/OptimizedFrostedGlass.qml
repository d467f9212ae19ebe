import QtQuick
import Queyan.Design
import Queyan.Widgets

// The frosted-glass look as a container with its own corners, inner and
// outer spacing; no taps of its own.
//   OptimizedFrostedGlass { backdrop: background; borderRadius: Ui.dp(16); margin: Ui.dp(8); Column { … } }
Item {
    id: container

    default property alias content: glass.content
    property alias backdrop: glass.backdrop
    property alias blur: glass.blur
    property real borderRadius: 0
    property real padding: 0
    property real margin: 0

    objectName: "frostedGlass"
    implicitWidth: glass.implicitWidth + 2 * margin
    implicitHeight: glass.implicitHeight + 2 * margin

    FrostedGlass {
        id: glass
        x: container.margin
        y: container.margin
        width: container.width - 2 * container.margin
        height: implicitHeight
        radius: container.borderRadius
        padding: container.padding
        shadowColor: DesignTokens.withOpacity(DesignTokens.tones.shadow, glass.dark ? 0.5 : 0.2)
        shadowBlur: Ui.dp(30)
        shadowOffsetY: Ui.dp(8)
    }
}
