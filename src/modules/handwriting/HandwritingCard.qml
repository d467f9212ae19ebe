import QtQuick
import Queyan.Design

// The card both handwriting pages are built of: rounded, bordered, its
// content in a column inside the inner margin.
Rectangle {
    id: card

    default property alias content: column.data
    property real padding: 24
    property alias spacing: column.spacing

    implicitHeight: column.implicitHeight + 2 * padding
    radius: Ui.dp(32)
    color: DesignTokens.tones.card
    border.width: 1
    border.color: DesignTokens.tones.outline

    Column {
        id: column
        x: card.padding
        y: card.padding
        width: card.width - 2 * card.padding
        spacing: Ui.dp(16)
    }
}
