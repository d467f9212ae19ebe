import QtQuick
import Queyan.Design
import Queyan.Widgets

// One coloured fact of a custom word book: the icon and the label in the
// chip's colour on a light tint of it, as narrow as its content.
ChoiceChip {
    id: chip

    property string label
    property color color: DesignTokens.primary
    property bool isTablet: false
    // The fact's colour made readable on the card of either theme.
    readonly property color tone: DesignTokens.textOn(chip.color, ThemeService.isDarkMode)

    text: label
    horizontalRoom: Ui.dp(isTablet ? 20 : 16)
    verticalRoom: Ui.dp(isTablet ? 10 : 8)
    fill: DesignTokens.withOpacity(chip.color, 0.1)
    edgeWidth: 1
    edge: DesignTokens.withOpacity(chip.color, 0.4)
    iconSize: isTablet ? 16 : 14
    ink: tone
    textSize: Ui.sp(isTablet ? 13 : 12)
}
