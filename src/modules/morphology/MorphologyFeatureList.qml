pragma ComponentBehavior: Bound
import QtQuick
import Queyan.Design
import Queyan.Widgets

// The card of what the morphology page does, four rows.
Rectangle {
    id: card
    objectName: "morphologyFeatureList"

    readonly property bool dark: ThemeService.isDarkMode
    readonly property color primary: DesignTokens.primaryText

    implicitHeight: rows.implicitHeight + Ui.dp(32)
    radius: Ui.dp(16)
    color: DesignTokens.tones.card
    border.width: 1
    border.color: DesignTokens.tones.hairline

    Column {
        id: rows
        x: Ui.dp(16)
        y: Ui.dp(16)
        width: card.width - Ui.dp(32)
        spacing: Ui.dp(14)
        Repeater {
            model: [
                {icon: "auto_awesome", title: "智能分析", description: "自动识别词性并展示所有相关词形变化"},
                {icon: "table_chart", title: "变格变位", description: "支持名词、形容词、动词的完整变格变位表格"},
                {icon: "account_tree", title: "词干词族", description: "展示词干词族关系和所有词形变化"},
                {icon: "spellcheck", title: "拼写检查", description: "提供拼写建议和语法检查功能"}
            ]
            Row {
                id: featureRow
                required property var modelData
                width: rows.width
                spacing: Ui.dp(12)
                Rectangle {
                    id: badge
                    width: Ui.dp(40)
                    height: Ui.dp(40)
                    radius: Ui.dp(10)
                    color: Qt.rgba(card.primary.r, card.primary.g, card.primary.b, 0.12)
                    MaterialIcon { anchors.centerIn: parent; name: featureRow.modelData.icon; size: 22; color: card.primary }
                }
                Column {
                    width: featureRow.width - badge.width - featureRow.spacing
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Ui.dp(2)
                    Text {
                        textFormat: Text.PlainText
                        text: featureRow.modelData.title
                        color: DesignTokens.tones.text
                        font.pixelSize: Ui.sp(15)
                        font.weight: Font.DemiBold
                    }
                    Text {
                        textFormat: Text.PlainText
                        width: parent.width
                        wrapMode: Text.Wrap
                        text: featureRow.modelData.description
                        color: DesignTokens.tones.textMuted
                        font.pixelSize: Ui.sp(13)
                    }
                }
            }
        }
    }
}
