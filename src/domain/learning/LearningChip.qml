import QtQuick
import Queyan.Design
import Queyan.Widgets

// A chip of the four-choice app bars: neutral, or drawn in the primary colour.
ChoiceChip {
    property bool accent: false
    readonly property bool dark: ThemeService.isDarkMode

    fixedHeight: Ui.dp(30)
    cornerRadius: Ui.dp(15)
    fill: accent ? DesignTokens.withOpacity(DesignTokens.primary, 0.2)
                 : DesignTokens.withOpacity(DesignTokens.tones.idle, dark ? 0.1 : 0.12)
    edgeWidth: 1
    edge: accent ? DesignTokens.primary : DesignTokens.withOpacity(DesignTokens.tones.idle, dark ? 0.2 : 0.3)
    ink: accent ? DesignTokens.primaryText : AppColor.themeTextColor
    textWeight: Font.DemiBold
}
