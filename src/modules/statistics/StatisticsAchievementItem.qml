import QtQuick
import Queyan.Design
import Queyan.Domain.Statistics
import Queyan.Widgets
import Queyan.Statistics

// A figure of the achievements card: a tile tinted and bordered with
// `accent`, the icon, the value in bold with its unit, and the label.
Rectangle {
    id: item

    required property string icon
    required property color accent
    required property string label
    required property string value
    required property string unit

    readonly property bool dark: ThemeService.isDarkMode
    readonly property color tone: StatisticsViews.readableOn(accent, dark)

    implicitHeight: column.implicitHeight + Ui.dp(24)
    radius: Ui.dp(14)
    color: DesignTokens.withOpacity(accent, dark ? 0.2 : 0.1)
    border.width: 1
    border.color: DesignTokens.withOpacity(accent, 0.4)

    Column {
        id: column
        anchors.centerIn: parent
        width: parent.width - Ui.dp(16)
        spacing: Ui.dp(4)

        MaterialIcon { anchors.horizontalCenter: parent.horizontalCenter; name: item.icon; size: 24; color: item.tone }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Ui.dp(2)
            Text {
                id: valueText
                objectName: "achievementValue"
                text: item.value
                textFormat: Text.PlainText
                color: item.tone
                font.pixelSize: Ui.sp(20)
                font.bold: true
            }
            Text {
                anchors.baseline: valueText.baseline
                text: item.unit
                textFormat: Text.PlainText
                color: item.tone
                font.pixelSize: Ui.sp(12)
            }
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: item.label
            textFormat: Text.PlainText
            // A darker grey than usual: the tint under it is not white.
            color: DesignTokens.tones.textMuted
            font.pixelSize: Ui.sp(13)
        }
    }
}
