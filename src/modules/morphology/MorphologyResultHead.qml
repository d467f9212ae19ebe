import QtQuick
import Queyan.Design
import Queyan.Widgets
import Queyan.Morphology

// A result card of the morphology page: the title with its icon, the normal
// form and the part of speech as the server sent them, then the card's own
// content.
Rectangle {
    id: card

    required property morphologyResultCardView view
    property string icon: "table_chart"
    default property alias content: extra.data

    readonly property bool dark: ThemeService.isDarkMode
    readonly property color textColor: DesignTokens.tones.text
    readonly property color mutedColor: DesignTokens.tones.textMuted

    visible: view.present
    implicitHeight: visible ? column.implicitHeight + Ui.dp(32) : 0
    radius: Ui.dp(16)
    color: DesignTokens.tones.card
    border.width: 1
    border.color: DesignTokens.tones.hairline

    Column {
        id: column
        x: Ui.dp(16)
        y: Ui.dp(16)
        width: card.width - Ui.dp(32)
        spacing: Ui.dp(8)
        Row {
            spacing: Ui.dp(8)
            MaterialIcon { name: card.icon; size: 20; color: DesignTokens.tones.analysisIcon; anchors.verticalCenter: parent.verticalCenter }
            Text {
                textFormat: Text.PlainText
                objectName: "resultCardTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: card.view.title
                color: card.textColor
                font.pixelSize: Ui.sp(16)
                font.weight: Font.DemiBold
            }
        }
        Text { text: "原形: " + card.view.normalForm; textFormat: Text.PlainText; color: card.textColor; font.pixelSize: Ui.sp(14) }
        Text { text: "词性: " + card.view.pos; textFormat: Text.PlainText; color: card.mutedColor; font.pixelSize: Ui.sp(14) }
        Column {
            id: extra
            width: parent.width
        }
    }
}
