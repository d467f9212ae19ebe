import QtQuick
import Queyan.Design
import Queyan.Domain.Learning

// A chip of the four-choice app bars: neutral, or drawn in the primary colour.
Rectangle {
    id: chip

    property string text
    property bool accent: false
    readonly property bool dark: ThemeService.isDarkMode

    implicitWidth: label.implicitWidth + Ui.dp(20)
    implicitHeight: Ui.dp(30)
    radius: Ui.dp(15)
    color: accent ? DesignTokens.withOpacity(DesignTokens.primary, 0.2)
                  : DesignTokens.withOpacity(DesignTokens.tones.idle, dark ? 0.1 : 0.12)
    border.width: 1
    border.color: accent ? DesignTokens.primary : DesignTokens.withOpacity(DesignTokens.tones.idle, dark ? 0.2 : 0.3)

    Text {
        id: label
        anchors.centerIn: parent
        text: chip.text
        font.pixelSize: Ui.sp(13)
        font.weight: Font.DemiBold
        color: chip.accent ? DesignTokens.primaryText : AppColor.themeTextColor
    }
}
