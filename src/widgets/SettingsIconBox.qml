import QtQuick
import Queyan.Design
import Queyan.Widgets

// The box that opens a settings row: the primary colour, full to 80 %, from
// corner to corner, a soft shadow of that colour and the icon in white.
Item {
    id: box

    property string icon
    property real size: 40
    readonly property color primary: DesignTokens.primary

    objectName: "settingsIconBox"
    implicitWidth: Ui.dp(size)
    implicitHeight: Ui.dp(size)

    BoxShadow {
        anchors.fill: parent
        anchors.margins: -margin
        radius: Ui.dp(12)
        blurRadius: Ui.dp(8)
        offsetY: Ui.dp(2)
        color: DesignTokens.withOpacity(box.primary, 0.3)
    }
    GradientCard {
        objectName: "settingsIconFill"
        anchors.fill: parent
        radius: Ui.dp(12)
        startColor: box.primary
        endColor: DesignTokens.withOpacity(box.primary, 0.8)
    }
    MaterialIcon {
        anchors.centerIn: parent
        name: box.icon
        size: box.size * 0.55
        color: "white"
    }
}
