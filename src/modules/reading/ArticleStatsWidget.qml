pragma ComponentBehavior: Bound
import QtQuick
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Reading

// The side panel's line of article figures: words and age.
Row {
    id: stats

    required property article article
    property bool large: false

    spacing: large ? Ui.dp(24) : Ui.dp(16)

    Repeater {
        model: [{ icon: "text_fields", text: String(stats.article.wordCount) }, { icon: "schedule", text: stats.article.timeAgo }]
        Row {
            id: item
            required property var modelData
            spacing: Ui.dp(6)
            MaterialIcon { anchors.verticalCenter: parent.verticalCenter; name: item.modelData.icon; size: 18; color: DesignTokens.tones.textMuted }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: item.modelData.text
                color: DesignTokens.tones.textMuted
                font.pixelSize: Ui.sp(stats.large ? 15 : 14)
            }
        }
    }
}
