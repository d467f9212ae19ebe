import QtQuick
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets

// The word feedback sheet: the word, one error type, the detail, and the
// report. Opened by WordFeedbackBottomSheet.show.
FeedbackSheetFrame {
    id: sheet

    property string word
    property string translation
    property string wordId
    property string pronunciation
    property list<feedbackEntry> additionalInfo

    readonly property color orange: FixedColors.orange72

    objectName: "wordFeedbackSheet"
    accent: orange
    icon: "warning_amber"
    title: "反馈错误"
    submitLabel: "提交反馈"
    canSubmit: form.canSubmit
    submitting: form.submitting
    onSubmitClicked: form.submit()

    WordFeedbackForm {
        id: form
        word: sheet.word
        translation: sheet.translation
        wordId: sheet.wordId
        pronunciation: sheet.pronunciation
        additionalInfo: sheet.additionalInfo
        detail: detailInput.text
        onSent: Navigator.back(true)
    }

    Rectangle {
        objectName: "wordFeedbackCard"
        Layout.fillWidth: true
        implicitHeight: card.implicitHeight + 2 * Ui.dp(16)
        radius: Ui.dp(12)
        color: sheet.dark ? DesignTokens.tones.fieldSoft : DesignTokens.withOpacity(sheet.orange, 0.08)
        border.width: Ui.dp(1.5)
        border.color: DesignTokens.withOpacity(sheet.orange, 0.2)

        ColumnLayout {
            id: card
            anchors { fill: parent; margins: Ui.dp(16) }
            spacing: Ui.dp(4)
            Text {
                objectName: "wordFeedbackWord"
                Layout.fillWidth: true
                text: sheet.word
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Ui.sp(18)
                font.weight: Font.Bold
                color: sheet.textColor
            }
            Text {
                Layout.fillWidth: true
                visible: sheet.translation !== ""
                text: sheet.translation
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Ui.sp(14)
                color: DesignTokens.tones.textMuted
            }
            Text {
                Layout.fillWidth: true
                visible: sheet.pronunciation !== ""
                text: sheet.pronunciation
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: Ui.sp(13)
                font.weight: Font.Medium
                color: DesignTokens.readable(sheet.orange, Qt.tint(DesignTokens.tones.card, DesignTokens.withOpacity(sheet.orange, 0.08)), 4.6)
            }
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: Ui.dp(12)
        FeedbackHeading { text: "错误类型" }
        Flow {
            Layout.fillWidth: true
            spacing: Ui.dp(8)
            Repeater {
                model: form.errorTypes
                Rectangle {
                    required property string modelData
                    readonly property bool selected: form.selectedErrorType === modelData

                    objectName: "wordFeedbackType"
                    implicitWidth: chipText.implicitWidth + Ui.dp(24)
                    implicitHeight: chipText.implicitHeight + Ui.dp(14)
                    radius: height / 2
                    color: selected ? DesignTokens.withOpacity(sheet.orange, 0.2)
                                    : DesignTokens.tones.optionIdle
                    border.width: selected ? Ui.dp(1.5) : 0
                    border.color: sheet.orange

                    Text {
                        id: chipText
                        anchors.centerIn: parent
                        text: parent.modelData
                        textFormat: Text.PlainText
                        font.pixelSize: Ui.sp(14)
                        font.weight: parent.selected ? Font.Bold : Font.Normal
                        color: parent.selected ? DesignTokens.readable(sheet.orange, Qt.tint(DesignTokens.tones.card, parent.color), 4.5)
                                               : DesignTokens.readable(DesignTokens.tones.textMuted, Qt.tint(DesignTokens.tones.card, DesignTokens.tones.optionIdle), 4.5)
                    }
                    TapHandler {
                        onTapped: form.toggleErrorType(parent.modelData)
                    }
                }
            }
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: Ui.dp(12)
        FeedbackHeading { text: "详细说明" }
        FeedbackInput {
            id: detailInput
            objectName: "wordFeedbackDetail"
            Layout.fillWidth: true
            hint: "请描述错误（如正确的翻译、读音等）"
            accent: sheet.orange
            maximumLength: 500
        }
    }
}
