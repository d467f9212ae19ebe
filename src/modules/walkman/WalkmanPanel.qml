import QtQuick
import Queyan.Design
import Queyan.Widgets

// The walkman's panel: the card colour fading to the panel's far end, a
// thin light border and a soft shadow. Its content goes inside.
Item {
    id: panel

    property real radius: Ui.dp(24)
    readonly property bool dark: ThemeService.isDarkMode

    BoxShadow {
        anchors.fill: face
        anchors.margins: -margin
        radius: face.radius
        blurRadius: Ui.dp(16)
        offsetY: Ui.dp(4)
        color: DesignTokens.withOpacity(DesignTokens.themeShadowColor, 0.6)
    }
    Rectangle {
        id: face
        anchors.fill: parent
        radius: panel.radius
        opacity: 0.96
        border.width: 1
        border.color: DesignTokens.withOpacity(DesignTokens.themeBorderColor, 0.6)
        gradient: Gradient {
            GradientStop { position: 0; color: DesignTokens.tones.card }
            GradientStop { position: 1; color: DesignTokens.tones.panelEnd }
        }
    }
}
