import QtQuick
import QtQuick.Controls
import Queyan.Design

// The small square icon button among the actions of the standard app bar.
Item {
    id: button

    property string icon
    property string tooltip
    property bool isLoading: false
    // Unset: the scheme's primary colour.
    property var color: undefined

    signal pressed()

    readonly property color resolvedColor: color === undefined || color === null ? DesignTokens.primary : color

    implicitWidth: Ui.dp(36) + Ui.dp(12)
    implicitHeight: Ui.dp(36)

    Rectangle {
        id: box
        width: Ui.dp(36)
        height: Ui.dp(36)
        radius: Ui.dp(10)
        color: DesignTokens.withOpacity(button.resolvedColor, 0.1)
        border.width: 1
        border.color: DesignTokens.withOpacity(button.resolvedColor, 0.3)

        MaterialIcon {
            anchors.centerIn: parent
            visible: !button.isLoading
            name: button.icon
            size: 18
            color: DesignTokens.iconOn(button.resolvedColor, ThemeService.isDarkMode)
        }

        ProgressRing {
            objectName: "appBarButtonSpinner"
            anchors.centerIn: parent
            visible: button.isLoading
            width: Ui.dp(18)
            height: Ui.dp(18)
            strokeWidth: Ui.dp(2)
            color: DesignTokens.iconOn(button.resolvedColor, ThemeService.isDarkMode)
        }

        TapArea {
            id: tap
            anchors.fill: parent
            ringRadius: box.radius
            onTapped: {
                if (!button.isLoading)
                    button.pressed()
            }
            onPressAndHold: longPressTip.restart()
        }

        Timer {
            id: longPressTip
            interval: 1500
        }

        AppToolTip {
            visible: button.tooltip !== "" && (tap.containsMouse || longPressTip.running)
            text: button.tooltip
        }
    }
}
