import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Dictionary
import Queyan.ProgressiveLearning

// The sentence-fill stage: the word's example sentence with the word
// blanked, its translation, and lettered word forms to fill the gap. Every
// word of the sentence opens the word-query sheet. A word without an example
// sentence gets its fallback line and a way on ("跳过", Enter too).
ProgressiveOptionStage {
    id: stage

    required property ProgressiveLearningController controller

    readonly property bool dark: ThemeService.isDarkMode
    // A progressiveSentenceFillView, or null.
    readonly property var fill: controller.sentenceFillQuestion
    readonly property bool pickable: fill !== null && fill.options.length > 0

    objectName: "sentenceFillStage"
    question: fill
    selected: controller.answers.selectedSentenceFillIndex
    cardWidth: 600
    optionTextSize: 18
    optionTextWeight: Font.DemiBold
    filledRightMark: true
    card: questionCard
    hint: hintLine
    onChosen: index => controller.answers.handleSentenceFillAnswer(index)

    ConfirmKey {
        enabled: stage.visible && stage.fill !== null && !stage.pickable
        onConfirmed: stage.controller.skipCurrentWord()
    }

    Component {
        id: questionCard
        Rectangle {
            implicitHeight: cardColumn.implicitHeight + Ui.dp(48)
            radius: Ui.dp(24)
            color: AppColor.themeCardColor
            border.width: 1
            border.color: AppColor.themeBorderColor
            ColumnLayout {
                id: cardColumn
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(24) }
                spacing: 0
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: "例句填空"
                    textFormat: Text.PlainText
                    color: AppColor.themeTextColor
                    font.pixelSize: Ui.sp(16)
                    font.weight: Font.DemiBold
                }
                // Asked only where there is something to pick.
                Text {
                    objectName: "sentenceInstruction"
                    Layout.fillWidth: true
                    Layout.topMargin: Ui.dp(8)
                    visible: stage.pickable
                    horizontalAlignment: Text.AlignHCenter
                    text: "请选择正确的单词填入空格"
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(14)
                }
                Rectangle {
                    objectName: "sentenceBox"
                    Layout.fillWidth: true
                    Layout.topMargin: Ui.dp(24)
                    implicitHeight: sentenceFlow.implicitHeight + Ui.dp(32)
                    radius: Ui.dp(14)
                    color: DesignTokens.withOpacity(DesignTokens.primary, stage.dark ? 0.14 : 0.06)
                    border.width: 1
                    border.color: DesignTokens.withOpacity(DesignTokens.primary, 0.35)
                    // A sentence of one line stands centred; a longer one fills the box.
                    Flow {
                        id: sentenceFlow
                        objectName: "sentencePieces"
                        readonly property real room: parent.width - Ui.dp(32)
                        readonly property real natural: {
                            let total = 0
                            for (let i = 0; i < pieceRepeater.count; ++i) {
                                const piece = pieceRepeater.itemAt(i)
                                total += piece ? piece.implicitWidth : 0
                            }
                            return total + spacing * Math.max(0, pieceRepeater.count - 1)
                        }
                        x: (parent.width - width) / 2
                        y: Ui.dp(16)
                        width: Math.min(room, Math.ceil(natural) + 1)
                        // The words carry their own margins; a run of spaces keeps its width.
                        spacing: 0
                        FontMetrics { id: spaceWidth; font.pixelSize: Ui.sp(16) }
                        Repeater {
                            id: pieceRepeater
                            model: stage.fill ? stage.fill.pieces : []
                            delegate: Loader {
                                required property var modelData
                                sourceComponent: modelData.blank ? blankPiece
                                               : modelData.text === "" ? emptyPiece
                                               : modelData.query === "" ? plainPiece : wordPiece
                                Component {
                                    id: blankPiece
                                    Text {
                                        objectName: "sentenceBlank"
                                        leftPadding: 4
                                        rightPadding: 4
                                        text: modelData.text
                                        textFormat: Text.PlainText
                                        color: DesignTokens.primaryText
                                        font.pixelSize: Ui.sp(18)
                                        font.bold: true
                                        Rectangle {
                                            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 4; rightMargin: 4 }
                                            height: 2
                                            color: DesignTokens.primaryText
                                        }
                                    }
                                }
                                Component {
                                    id: wordPiece
                                    ClickableWord {
                                        objectName: "sentenceWord"
                                        word: modelData.text
                                        isRuzezon: true
                                        font.pixelSize: Ui.sp(16)
                                        font.weight: Font.Medium
                                        onTap: WordQueryBottomSheetManager.openWordQueryBottomSheet(modelData.query)
                                    }
                                }
                                Component {
                                    id: plainPiece
                                    Text {
                                        objectName: "sentencePlain"
                                        text: modelData.text
                                        textFormat: Text.PlainText
                                        color: AppColor.themeSecondaryTextColor
                                        font.pixelSize: Ui.sp(16)
                                    }
                                }
                                Component {
                                    id: emptyPiece
                                    Item { width: spaceWidth.advanceWidth(" "); height: 1 }
                                }
                            }
                        }
                    }
                }
                Rectangle {
                    objectName: "sentenceTranslation"
                    Layout.fillWidth: true
                    Layout.topMargin: Ui.dp(16)
                    visible: stage.fill !== null && stage.fill.translation !== ""
                    implicitHeight: translationText.implicitHeight + Ui.dp(24)
                    radius: Ui.dp(12)
                    color: DesignTokens.tones.blankFill
                    Text {
                        id: translationText
                        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Ui.dp(12) }
                        horizontalAlignment: Text.AlignHCenter
                        text: stage.fill ? stage.fill.translation : ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        lineHeight: 1.5
                        color: AppColor.themeTextColor
                        font.pixelSize: Ui.sp(14)
                    }
                }
                // The fallback line is Chinese: nothing for the Ruzezon voice to read.
                AudioPlayButton {
                    objectName: "sentencePlayButton"
                    visible: stage.pickable
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: Ui.dp(16)
                    size: Ui.dp(48)
                    icon: "volume_up"
                    speakText: stage.fill ? stage.fill.sentence : ""
                    speakLanguage: "ru"
                }
            }
        }
    }

    Component {
        id: hintLine
        ColumnLayout {
            spacing: Ui.dp(12)
            Text {
                objectName: "sentenceHint"
                Layout.fillWidth: true
                visible: stage.pickable && stage.selected === -1
                horizontalAlignment: Text.AlignHCenter
                text: "💡 点击任意俄语单词可查询释义"
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: AppColor.themeSecondaryTextColor
                font.pixelSize: Ui.sp(14)
            }
            // Nothing to pick for this word: on to the next one.
            DialogButton {
                objectName: "sentenceSkip"
                Layout.alignment: Qt.AlignHCenter
                visible: stage.fill !== null && !stage.pickable
                text: "跳过"
                filled: true
                onTapped: stage.controller.skipCurrentWord()
            }
        }
    }
}
