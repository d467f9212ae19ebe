import QtQuick
import QtQuick.Controls
import Queyan.Design
import Queyan.Widgets

// One chip of the category filter: the name and, above 0, its count.
ChoiceChip {
    id: chip

    property string name
    property int count: 0
    property bool selected: false

    signal tapped()

    objectName: "favoriteChip"
    text: name
    pressable: true
    horizontalRoom: Ui.dp(24)
    fixedHeight: Ui.dp(34)
    spacing: Ui.dp(6)
    fill: selected ? DesignTokens.primary : DesignTokens.withOpacity(AppColor.themeCardColor, 0.7)
    edgeWidth: selected ? Ui.dp(2) : Ui.dp(1)
    edge: selected ? DesignTokens.primary : DesignTokens.withOpacity(AppColor.themeTextColor, 0.15)
    glowShown: selected
    glowColor: DesignTokens.withOpacity(DesignTokens.primary, 0.3)
    ink: selected ? FixedColors.white : AppColor.themeTextColor
    textSize: Ui.sp(14)
    textWeight: selected ? Font.Bold : Font.Normal
    onActivated: chip.tapped()

    // On the chosen chip's primary face, white whatever the theme.
    Rectangle {
        objectName: "favoriteChipCount"
        visible: chip.count > 0
        implicitWidth: Math.max(implicitHeight, countLabel.implicitWidth + Ui.dp(10))
        implicitHeight: Ui.dp(18)
        radius: height / 2
        color: chip.selected ? DesignTokens.withOpacity(FixedColors.white, 0.3) : DesignTokens.withOpacity(DesignTokens.primary, 0.15)
        Label {
            id: countLabel
            textFormat: Text.PlainText
            anchors.centerIn: parent
            text: chip.count
            color: chip.selected ? FixedColors.white : DesignTokens.primary
            font.pixelSize: Ui.sp(11)
        }
    }
}
