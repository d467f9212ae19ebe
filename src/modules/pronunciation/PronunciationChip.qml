import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets

// A filter chip of the course: an icon over a label; lit, it shows its
// gradient with white marks, else a faint face.
ChoiceChip {
    id: chip

    property string label
    property bool lit
    property color from: FixedColors.indigo56
    property color to: FixedColors.purple40

    signal chosen()

    Layout.fillWidth: true
    text: label
    pressable: true
    stacked: true
    fixedHeight: Ui.dp(60)
    cornerRadius: Ui.dp(12)
    spacing: Ui.dp(2)
    fill: DesignTokens.withOpacity(DesignTokens.tones.text, 0.04)
    edgeWidth: lit ? 0 : 1
    edge: DesignTokens.withOpacity(DesignTokens.tones.text, 0.1)
    gradientShown: lit
    gradientFrom: DesignTokens.readable(from, FixedColors.white, 4.5)
    gradientTo: DesignTokens.readable(to, FixedColors.white, 4.5)
    iconSize: 20
    iconInk: lit ? FixedColors.white : DesignTokens.tones.textMuted
    ink: lit ? FixedColors.white : DesignTokens.tones.text
    textWeight: lit ? Font.DemiBold : Font.Medium
    onActivated: chip.chosen()
}
