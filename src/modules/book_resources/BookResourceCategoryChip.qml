import QtQuick
import Queyan.Design
import Queyan.Widgets
import Queyan.BookResources

// One category filter: "全部" or a category name, filled while selected.
ChoiceChip {
    id: chip

    required property string name
    required property bool selected

    objectName: "bookCategoryChip_" + name
    text: name
    icon: BookResourceViews.chipIcon(name)
    pressable: true
    animated: false
    horizontalRoom: Ui.dp(24)
    fixedHeight: Ui.dp(36)
    fill: selected ? DesignTokens.primary : DesignTokens.tones.card
    edgeWidth: selected ? 0 : 1
    edge: DesignTokens.themeBorderColor
    iconSize: Ui.dp(16)
    ink: selected ? FixedColors.white : DesignTokens.tones.text
    textWeight: Font.Normal
}
