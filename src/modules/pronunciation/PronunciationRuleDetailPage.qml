pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Pronunciation

// One rule in full: its card, its explanation and its examples (text only).
// The rule is looked up in the course's full list by the route's id on every
// change of the list; an id that names no rule shows "规则不存在".
PronunciationTabPage {
    id: page
    objectName: "pronunciationRuleDetailPage"

    // The route's "id"; "" when it has none.
    property string ruleId
    readonly property PronunciationController controller: Registry.find("PronunciationController")
    readonly property var tones: DesignTokens.tones
    readonly property var rule: controller && controller.rules.count >= 0 ? controller.ruleById(ruleId) : null
    readonly property bool found: rule !== null && rule.id !== ""
    readonly property var look: PronunciationLooks.category(found ? rule.category : 0)
    readonly property color cardFill: ThemeService.isDarkMode ? look.darkCard : look.from
    readonly property color ink: DesignTokens.readable(ThemeService.isDarkMode ? look.darkTitle : look.title, cardFill, 4.5)

    title: "规则详情"

    Text {
        objectName: "pronunciationRuleMissing"
        anchors.horizontalCenter: parent.horizontalCenter
        y: Ui.dp(120)
        visible: !page.found
        text: "规则不存在"
        textFormat: Text.PlainText
        font.pixelSize: Ui.sp(16)
        color: page.tones.textMuted
    }

    Column {
        width: parent.width
        visible: page.found
        spacing: Ui.dp(16)

        Rectangle {
            objectName: "pronunciationRuleCard"
            width: parent.width
            implicitHeight: ruleColumn.implicitHeight + Ui.dp(40)
            radius: Ui.dp(16)
            border.width: 1
            border.color: DesignTokens.withOpacity(page.look.accent, 0.3)
            color: page.cardFill
            Column {
                id: ruleColumn
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: Ui.dp(20)
                spacing: Ui.dp(12)
                Row {
                    id: titleRow
                    width: parent.width
                    spacing: Ui.dp(12)
                    Rectangle {
                        implicitWidth: Ui.dp(48)
                        implicitHeight: Ui.dp(48)
                        radius: Ui.dp(12)
                        color: DesignTokens.withOpacity(page.look.accent, 0.1)
                        MaterialIcon {
                            anchors.centerIn: parent
                            name: "school"
                            size: 24
                            color: DesignTokens.readable(page.look.accent, page.cardFill, 3)
                        }
                    }
                    Column {
                        width: titleRow.width - Ui.dp(60)
                        spacing: Ui.dp(2)
                        Text {
                            objectName: "pronunciationRuleDetailTitle"
                            width: parent.width
                            text: page.found ? page.rule.title : ""
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: Ui.sp(20)
                            font.bold: true
                            color: page.ink
                        }
                        Text {
                            text: page.found ? page.rule.categoryName : ""
                            textFormat: Text.PlainText
                            font.pixelSize: Ui.sp(13)
                            color: page.ink
                        }
                    }
                }
                Text {
                    width: parent.width
                    text: page.found ? page.rule.description : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: Ui.sp(15)
                    color: page.ink
                }
                Row {
                    spacing: Ui.dp(6)
                    Text {
                        text: "难度: "
                        textFormat: Text.PlainText
                        font.pixelSize: Ui.sp(13)
                        color: page.ink
                    }
                    StarRow { filled: page.found ? page.rule.difficulty : 0; size: 16; filledColor: DesignTokens.readable(FixedColors.amber82, page.cardFill, 3) }
                }
            }
        }

        CardFrame {
            width: parent.width
            fill: page.tones.card
            cornerRadius: Ui.dp(16)
            padding: Ui.dp(20)

            RowLayout {
                spacing: Ui.dp(8)
                MaterialIcon {
                    name: "description"
                    size: 22
                    color: DesignTokens.readable(DesignTokens.primary, page.tones.card, 3)
                }
                Text {
                    text: "详细说明"
                    textFormat: Text.PlainText
                    font.pixelSize: Ui.sp(17)
                    font.bold: true
                    color: page.tones.text
                }
            }
            Text {
                objectName: "pronunciationRuleDetailContent"
                width: parent.width
                text: page.found ? page.rule.content : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                lineHeight: 1.6
                font.pixelSize: Ui.sp(15)
                color: page.tones.text
            }
            RowLayout {
                objectName: "pronunciationRuleExamplesHeading"
                visible: page.found && page.rule.examples.length > 0
                spacing: Ui.dp(8)
                MaterialIcon { name: "lightbulb"; size: 22; color: FixedColors.orange72 }
                Text {
                    text: "示例"
                    textFormat: Text.PlainText
                    font.pixelSize: Ui.sp(17)
                    font.bold: true
                    color: page.tones.text
                }
            }
            Repeater {
                model: page.found ? page.rule.examples : []
                delegate: Rectangle {
                    id: example
                    required property var modelData
                    required property int index
                    objectName: "pronunciationRuleExample-" + index
                    width: parent.width
                    implicitHeight: exampleColumn.implicitHeight + Ui.dp(24)
                    radius: Ui.dp(10)
                    color: page.tones.panel
                    border.width: 1
                    border.color: page.tones.outline
                    ColumnLayout {
                        id: exampleColumn
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.top: parent.top
                        anchors.margins: Ui.dp(12)
                        spacing: Ui.dp(4)
                        Text {
                            Layout.fillWidth: true
                            text: example.modelData.label
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: Ui.sp(14)
                            font.weight: Font.DemiBold
                            color: DesignTokens.readable(DesignTokens.primary, page.tones.panel, 4.5)
                        }
                        Text {
                            Layout.fillWidth: true
                            text: example.modelData.text
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: Ui.sp(16)
                            color: page.tones.text
                        }
                        Text {
                            objectName: "pronunciationExampleTranscription"
                            Layout.fillWidth: true
                            visible: example.modelData.transcription !== ""
                            text: example.modelData.transcription
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: Ui.sp(14)
                            font.italic: true
                            color: DesignTokens.readable(FixedColors.blue60, page.tones.panel, 4.5)
                        }
                        Text {
                            objectName: "pronunciationExampleMeaning"
                            Layout.fillWidth: true
                            visible: example.modelData.meaning !== ""
                            text: example.modelData.meaning
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pixelSize: Ui.sp(14)
                            color: DesignTokens.readable(FixedColors.green52, page.tones.panel, 4.5)
                        }
                    }
                }
            }
        }
    }
}
