import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.LearningRecord

// One learned word in the list: word, meaning, book and mode, its state,
// stage and when it was last learned.
CardFrame {
    id: card

    property var word
    property LearningRecordController controller
    property bool selected: false

    readonly property bool hideTranslation: controller !== null && controller.hideTranslation

    tappable: true
    padding: Ui.dp(14)
    fill: selected ? DesignTokens.withOpacity(DesignTokens.primary, 0.1) : AppColor.themeCardColor

    RowLayout {
        width: parent.width
        spacing: Ui.dp(12)

        ColumnLayout {
            Layout.fillWidth: true
            spacing: Ui.dp(4)
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: card.word ? card.word.word : ""
                font.pixelSize: Ui.sp(18); font.bold: true
                color: AppColor.themeTextColor
                elide: Text.ElideRight
            }
            Label {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                visible: !card.hideTranslation
                text: card.word ? card.word.translation : ""
                font.pixelSize: Ui.sp(14)
                color: AppColor.themeSecondaryTextColor
                elide: Text.ElideRight
            }
            Row {
                spacing: Ui.dp(6)
                Repeater {
                    model: card.word ? [
                        { text: card.word.wordbookTitle, tint: DesignTokens.primary },
                        { text: card.controller ? card.controller.shortModeText(card.word.learningMode) : "", tint: FixedColors.cyan70 }
                    ] : []
                    delegate: Rectangle {
                        required property var modelData
                        visible: modelData.text !== ""
                        width: tagLabel.implicitWidth + Ui.dp(12); height: tagLabel.implicitHeight + Ui.dp(4)
                        radius: Ui.dp(4)
                        color: DesignTokens.withOpacity(modelData.tint, 0.12)
                        Label {
                            textFormat: Text.PlainText
                            id: tagLabel
                            anchors.centerIn: parent
                            text: parent.modelData.text
                            font.pixelSize: Ui.sp(11)
                            color: DesignTokens.textOn(parent.modelData.tint, ThemeService.isDarkMode)
                        }
                    }
                }
            }
        }

        ColumnLayout {
            Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
            spacing: Ui.dp(6)
            Rectangle {
                Layout.alignment: Qt.AlignRight
                readonly property color tint: card.word && card.word.isMastered ? FixedColors.green64 : FixedColors.orange72
                implicitWidth: stateLabel.implicitWidth + Ui.dp(14); implicitHeight: stateLabel.implicitHeight + Ui.dp(6)
                radius: height / 2
                color: DesignTokens.withOpacity(tint, 0.15)
                Label {
                    textFormat: Text.PlainText
                    id: stateLabel
                    anchors.centerIn: parent
                    text: card.word && card.word.isMastered ? "已掌握" : "学习中"
                    font.pixelSize: Ui.sp(12)
                    color: DesignTokens.textOn(parent.tint, ThemeService.isDarkMode)
                }
            }
            Row {
                Layout.alignment: Qt.AlignRight
                spacing: Ui.dp(2)
                MaterialIcon { name: "auto_awesome"; size: 12; color: DesignTokens.primaryText; anchors.verticalCenter: parent.verticalCenter }
                Label {
                    textFormat: Text.PlainText
                    text: "阶段 " + (card.word ? card.word.memoryStage : 0)
                    font.pixelSize: Ui.sp(12)
                    color: AppColor.themeSecondaryTextColor
                }
            }
            Label {
                textFormat: Text.PlainText
                Layout.alignment: Qt.AlignRight
                text: card.word && card.controller ? card.controller.cardDateText(card.word.lastLearnedAt) : ""
                font.pixelSize: Ui.sp(12)
                color: AppColor.themeSecondaryTextColor
            }
        }
    }
}
