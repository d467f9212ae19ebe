import QtQuick
import Queyan.Design
import Queyan.Widgets

// A small tinted chip: an optional icon and a text.
ChoiceChip {
    fixedHeight: Ui.dp(30)
    fill: DesignTokens.withOpacity(DesignTokens.primary, 0.1)
    iconInk: DesignTokens.primaryText
    textWeight: Font.DemiBold
}
