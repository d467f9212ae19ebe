pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.Grammar

// One topic of the home list: its category tile, title (with a check once
// completed), subtitle, difficulty and category, and a bar of its progress.
TapArea {
    id: card

    required property grammarTopic topic
    readonly property grammarCategory look: GrammarCategories.of(topic.category)
    readonly property var tones: DesignTokens.tones
    readonly property color success: DesignTokens.readable(FixedColors.green64, tones.card, 3)

    implicitHeight: Ui.dp(96)
    ringRadius: Ui.dp(16)

    Rectangle {
        id: frame
        anchors.fill: parent
        radius: Ui.dp(16)
        color: card.tones.card
        border.color: card.tones.outline
        clip: true

        RowLayout {
            anchors.fill: parent
            anchors.margins: Ui.dp(16)
            spacing: Ui.dp(14)

            Rectangle {
                Layout.preferredWidth: Ui.dp(52)
                Layout.preferredHeight: Ui.dp(52)
                radius: Ui.dp(14)
                color: Qt.tint(card.tones.card, DesignTokens.withOpacity(card.look.color, 0.15))
                MaterialIcon {
                    anchors.centerIn: parent
                    name: card.look.icon
                    size: 26
                    color: DesignTokens.readable(card.look.color, parent.color, 3)
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Ui.dp(4)
                RowLayout {
                    spacing: Ui.dp(6)
                    Text {
                        objectName: "grammarCardTitle"
                        Layout.fillWidth: false
                        text: card.topic.title
                        textFormat: Text.PlainText
                        font.pixelSize: Ui.sp(16)
                        font.bold: true
                        color: card.tones.text
                    }
                    MaterialIcon {
                        objectName: "grammarCardDone"
                        visible: card.topic.isCompleted
                        name: "check_circle"
                        size: 18
                        color: card.success
                    }
                }
                Text {
                    Layout.fillWidth: true
                    text: card.topic.subtitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: Ui.sp(13)
                    color: card.tones.textMuted
                }
                RowLayout {
                    spacing: Ui.dp(8)
                    StarRow { spacing: 1; filled: card.topic.difficulty; filledColor: DesignTokens.readable(FixedColors.amber82, card.tones.card, 3); emptyColor: card.tones.textMuted }
                    Rectangle {
                        implicitWidth: chipText.implicitWidth + Ui.dp(12)
                        implicitHeight: chipText.implicitHeight + Ui.dp(4)
                        radius: height / 2
                        color: Qt.tint(card.tones.card, DesignTokens.withOpacity(card.look.color, 0.12))
                        Text {
                            id: chipText
                            anchors.centerIn: parent
                            text: card.topic.category
                            textFormat: Text.PlainText
                            font.pixelSize: Ui.sp(11)
                            color: DesignTokens.readable(card.look.color, parent.color, 4.5)
                        }
                    }
                }
            }
            MaterialIcon { name: "chevron_right"; size: 22; color: card.tones.textMuted }
        }
        Rectangle {
            objectName: "grammarCardProgress"
            visible: card.topic.progress > 0
            anchors { left: parent.left; bottom: parent.bottom }
            width: parent.width * Math.min(card.topic.progress, 1)
            height: Ui.dp(6)
            color: card.topic.isCompleted ? card.success : DesignTokens.primary
        }
    }
}
