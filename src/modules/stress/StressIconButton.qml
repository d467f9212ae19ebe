import QtQuick
import Queyan.Design
import Queyan.Widgets

// A small round icon button with an optional tooltip.
Item {
    id: button

    property string icon
    property color color: DesignTokens.primary
    property string tooltip

    signal tapped()

    implicitWidth: Ui.dp(36)
    implicitHeight: Ui.dp(36)

    MaterialIcon {
        anchors.centerIn: parent
        name: button.icon
        size: 22
        color: button.color
    }
    TapArea {
        id: area
        anchors.fill: parent
        ringRadius: Ui.dp(18)
        onTapped: button.tapped()
    }
    AppToolTip {
        visible: button.tooltip !== "" && (area.containsMouse || area.activeFocus)
        text: button.tooltip
    }
}
