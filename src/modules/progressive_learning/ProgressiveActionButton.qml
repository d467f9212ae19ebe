import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets

// A button of the spelling stage and its error sheet: an icon and a label,
// outlined or filled in the primary colour. A Tab stop; Enter presses it.
TapArea {
    id: button

    property string text
    property string icon
    property bool filled: false

    readonly property bool dark: ThemeService.isDarkMode

    implicitWidth: Math.max(Ui.dp(48), row.implicitWidth + Ui.dp(32))
    implicitHeight: Ui.dp(50)
    ringRadius: face.radius
    opacity: enabled ? 1 : 0.45

    Rectangle {
        id: face
        anchors.fill: parent
        radius: Ui.dp(14)
        color: button.filled ? DesignTokens.primary
                             : (button.containsMouse && button.enabled ? DesignTokens.withOpacity(DesignTokens.primary, 0.08)
                                                                       : "transparent")
        border.width: button.filled ? 0 : Ui.dp(1.5)
        border.color: DesignTokens.withOpacity(DesignTokens.primary, 0.6)
    }
    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: Ui.dp(6)
        MaterialIcon {
            visible: button.icon !== ""
            name: button.icon
            size: 20
            color: button.filled ? "white" : DesignTokens.iconOn(DesignTokens.primary, button.dark)
        }
        Text {
            visible: button.text !== ""
            text: button.text
            textFormat: Text.PlainText
            color: button.filled ? "white" : DesignTokens.textOn(DesignTokens.primary, button.dark)
            font.pixelSize: Ui.sp(15)
            font.bold: true
        }
    }
}
