import QtQuick
import QtQuick.Controls
import Queyan.Design
import Queyan.Widgets
import Queyan.Handwriting

// The input card: the field, its quick buttons and the counts of what it holds.
HandwritingCard {
    id: card

    required property HandwritingController controller
    property bool large: false

    objectName: "handwritingInput"
    padding: large ? Ui.dp(28) : Ui.dp(24)
    spacing: large ? Ui.dp(20) : Ui.dp(16)

    HandwritingCardHeader {
        width: parent.width
        icon: "edit_note"
        title: "文本输入"
        titleSize: card.large ? 24 : 20
        HandwritingChip {
            objectName: "handwritingCharacterCount"
            text: card.controller.characterCount + " 字符"
        }
    }

    ScrollView {
        id: scroller
        width: parent.width
        height: Math.min(card.large ? Ui.dp(400) : Ui.dp(300),
                         Math.max(card.large ? Ui.dp(180) : Ui.dp(140), field.implicitHeight))
        clip: true
        FormTextArea {
            id: field
            objectName: "handwritingField"
            text: card.controller.inputText
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            font.pixelSize: Ui.sp(card.large ? 16 : 14)
            color: DesignTokens.tones.textInput
            placeholderText: ["请输入要转换为手写体的俄语文本...", "", "例如：", "Привет! Меня зовут Анна.",
                              "Я изучаю русский язык."].join("\n")
            placeholderTextColor: DesignTokens.tones.placeholder
            topPadding: Ui.dp(12)
            bottomPadding: Ui.dp(12)
            onTextChanged: card.controller.inputText = text
            background: Rectangle {
                radius: Ui.dp(16)
                color: DesignTokens.tones.fieldFill
                border.width: field.activeFocus ? 2 : 1
                border.color: field.activeFocus ? DesignTokens.primary : DesignTokens.tones.fieldBorder
            }
        }
    }

    Flow {
        width: parent.width
        spacing: Ui.dp(12)
        HandwritingPillButton {
            objectName: "handwritingSampleButton"
            icon: "auto_awesome"
            text: "示例文本"
            onTapped: card.controller.setDefaultText()
        }
        HandwritingPillButton {
            objectName: "handwritingClearButton"
            icon: "clear"
            text: "清空"
            onTapped: card.controller.clearText()
        }
        HandwritingPillButton {
            objectName: "handwritingPasteButton"
            icon: "content_paste"
            text: "粘贴"
            onTapped: card.controller.paste()
        }
    }

    Row {
        spacing: card.large ? Ui.dp(12) : Ui.dp(8)
        HandwritingChip {
            objectName: "handwritingLineCount"
            icon: "format_line_spacing"
            text: card.controller.lineCount + " 行"
        }
        HandwritingChip {
            objectName: "handwritingWordCount"
            icon: "text_fields"
            text: card.controller.wordCount + " 词"
        }
    }
}
