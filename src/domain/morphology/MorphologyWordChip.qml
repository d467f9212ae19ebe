import QtQuick
import Queyan.Design
import Queyan.Widgets

// A word on a tinted chip: pressed it reports itself.
ChoiceChip {
    id: chip

    property string word
    // Lighter on the dark theme, where the scheme's colour reads too dark.
    property color tint: DesignTokens.primaryText
    property bool tappable: true

    signal tap(string word)

    text: word
    pressable: tappable
    cornerRadius: Ui.dp(8)
    verticalRoom: Ui.dp(10)
    fill: DesignTokens.withOpacity(tint, 0.1)
    edgeWidth: 1
    edge: DesignTokens.withOpacity(tint, 0.3)
    ink: tint
    textSize: Ui.sp(12)
    textWeight: Font.DemiBold
    onActivated: chip.tap(chip.word)
}
