import QtQuick
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets

// The word-book wish sheet: what book the user needs and, if they like, how
// to reach them. Opened by WordbookFeedbackBottomSheet.show.
FeedbackSheetFrame {
    id: sheet

    readonly property color purple: FixedColors.violet48

    objectName: "wordbookFeedbackSheet"
    accent: purple
    icon: "lightbulb"
    title: "词书建议"
    subtitle: "告诉我们您需要的词书"
    submitLabel: "提交建议"
    canSubmit: form.canSubmit
    submitting: form.submitting
    onSubmitClicked: form.submit()

    WordbookFeedbackForm {
        id: form
        content: contentInput.text
        contact: contactInput.text
        onSent: Navigator.back(true)
        // A stored wish empties both inputs.
        onContentChanged: if (content === "") contentInput.text = ""
        onContactChanged: if (contact === "") contactInput.text = ""
    }

    Rectangle {
        id: infoBox
        Layout.fillWidth: true
        implicitHeight: info.implicitHeight + 2 * Ui.dp(16)
        radius: Ui.dp(12)
        color: sheet.dark ? DesignTokens.tones.fieldSoft : DesignTokens.withOpacity(sheet.purple, 0.08)
        border.width: Ui.dp(1.5)
        border.color: DesignTokens.withOpacity(sheet.purple, 0.2)

        RowLayout {
            id: info
            anchors { fill: parent; margins: Ui.dp(16) }
            spacing: Ui.dp(12)
            MaterialIcon { Layout.alignment: Qt.AlignTop; name: "info_outline"; size: 20
                           color: DesignTokens.readable(sheet.purple, Qt.tint(DesignTokens.tones.card, infoBox.color), 3) }
            Text {
                Layout.fillWidth: true
                text: "请详细描述您需要的词书类型、主题或用途，我们会认真考虑您的建议！"
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                lineHeight: 1.4
                font.pixelSize: Ui.sp(13)
                color: DesignTokens.tones.textMuted
            }
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: Ui.dp(12)
        Row {
            spacing: Ui.dp(8)
            FeedbackHeading { text: "词书建议内容" }
            FeedbackHeading { text: "*"; color: DesignTokens.tones.errorText }
        }
        FeedbackInput {
            id: contentInput
            objectName: "wordbookFeedbackContent"
            Layout.fillWidth: true
            hint: "例如：\n• 商务俄语词汇\n• 旅游常用词汇\n• 医学专业词汇\n• 科技领域词汇\n\n请详细描述词书的主题、难度等级、适用场景等"
            accent: sheet.purple
            maximumLength: 500
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 0
        FeedbackHeading { text: "联系方式（可选）" }
        Text {
            Layout.topMargin: Ui.dp(8)
            text: "如需我们联系您，请留下邮箱或微信号"
            textFormat: Text.PlainText
            font.pixelSize: Ui.sp(12)
            color: DesignTokens.tones.textMuted
        }
        FeedbackInput {
            id: contactInput
            objectName: "wordbookFeedbackContact"
            Layout.fillWidth: true
            Layout.topMargin: Ui.dp(12)
            hint: "邮箱或微信号（选填）"
            accent: sheet.purple
            multiLine: false
        }
    }
}
