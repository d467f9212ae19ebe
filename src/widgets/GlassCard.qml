import QtQuick
import Queyan.Design
import Queyan.Widgets

// A frosted-glass card for a section of a page: what lies behind it (the
// page's background, `backdrop`) blurred where the scene graph can, a
// translucent fill, a thin light border and soft shadows, then the content,
// laid out as a column inside `padding`. `horizontalMargin` and
// `verticalMargin` keep room outside the glass (none by default).
//   GlassCard { backdrop: background; padding: Ui.dp(20); horizontalMargin: Ui.dp(16); SectionTitle { … } }
Item {
    id: card

    default property alias content: column.data
    property alias backdrop: glass.backdrop
    property real padding: Ui.dp(16)
    property real spacing: Ui.dp(16)
    property real horizontalMargin: 0
    property real verticalMargin: 0

    objectName: "glassCard"
    implicitWidth: glass.implicitWidth + 2 * horizontalMargin
    implicitHeight: glass.implicitHeight + 2 * verticalMargin

    FrostedGlass {
        id: glass
        x: card.horizontalMargin
        y: card.verticalMargin
        width: card.width - 2 * card.horizontalMargin
        height: implicitHeight
        radius: Ui.dp(20)
        padding: card.padding
        shadowColor: DesignTokens.withOpacity(DesignTokens.tones.shadow, glass.dark ? 0.3 : 0.15)
        shadowBlur: Ui.dp(20)
        shadowOffsetY: Ui.dp(6)

        Column {
            id: column
            width: parent.width
            spacing: card.spacing
        }
    }
}
