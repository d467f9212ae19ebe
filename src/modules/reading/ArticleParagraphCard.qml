pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Dictionary
import Queyan.Reading

// One paragraph of the reader: its tappable words, its translation on
// demand and, for a longer paragraph, its own read and translate buttons.
Item {
    id: card

    required property paragraphRow row
    required property ReadingDetailController controller
    property bool large: false
    property bool hasTranslation: false

    readonly property bool dark: ThemeService.isDarkMode
    readonly property fontSettings look: controller.fontSettings
    readonly property bool highlighted: controller.highlightedParagraphIndex === row.index
    readonly property bool tappable: row.layout.richText.length > 0
    readonly property bool translationShown: hasTranslation && controller.showTranslation && row.translationShown
    readonly property bool readingOne: controller.isReading && controller.statusText.indexOf("段落") >= 0
    readonly property string family: controller.familyFor(look.fontFamily)

    // Told before the look-up opens.
    signal wordTapped(string word)

    objectName: "paragraphCard_" + row.index
    implicitHeight: column.implicitHeight + 2 * column.anchors.margins

    Rectangle {
        anchors.fill: parent
        radius: Ui.dp(24)
        border.width: card.highlighted ? 2 : 1.5
        border.color: card.highlighted ? DesignTokens.withOpacity(DesignTokens.primary, 0.5)
            : DesignTokens.withOpacity(FixedColors.white, card.dark ? 0.1 : 0.6)
        gradient: Gradient {
            GradientStop {
                position: 0
                color: card.highlighted ? DesignTokens.withOpacity(DesignTokens.primary, 0.1)
                    : DesignTokens.withOpacity(DesignTokens.tones.card, card.dark ? 0.6 : 0.8)
            }
            GradientStop {
                position: 1
                color: card.highlighted ? DesignTokens.withOpacity(DesignTokens.primary, 0.05)
                    : DesignTokens.withOpacity(DesignTokens.tones.sheet, card.dark ? 0.8 : 0.9)
            }
        }
    }

    ColumnLayout {
        id: column
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: card.large ? Ui.dp(24) : Ui.dp(18) }
        spacing: Ui.dp(12)

        Text {
            id: body
            objectName: "paragraphText_" + card.row.index
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            textFormat: card.tappable ? Text.RichText : Text.PlainText
            text: card.tappable ? card.row.layout.richText : ShownText.clip(card.row.text, ShownText.paragraph)
            color: card.dark ? FixedColors.white : card.look.fontColor
            // The words are links: drawn in the text's own colour.
            linkColor: color
            font.pixelSize: Ui.sp(card.look.fontSize)
            font.family: card.family.length > 0 ? card.family : Qt.application.font.family
            lineHeight: 1.6
            onLinkActivated: link => {
                const word = ClickableWords.wordOf(card.row.layout, link)
                if (word.length === 0)
                    return
                card.wordTapped(word)
                WordQueryBottomSheetManager.openWordQueryBottomSheet(word)
            }
            HoverHandler { cursorShape: body.hoveredLink.length > 0 ? Qt.PointingHandCursor : Qt.ArrowCursor }
        }

        Rectangle {
            objectName: "paragraphTranslation_" + card.row.index
            visible: card.translationShown
            Layout.fillWidth: true
            implicitHeight: translation.implicitHeight + Ui.dp(24)
            radius: Ui.dp(12)
            color: DesignTokens.withOpacity(DesignTokens.primary, 0.06)
            border.width: 1
            border.color: DesignTokens.withOpacity(DesignTokens.primary, 0.2)
            Text {
                id: translation
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Ui.dp(12) }
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                text: card.row.translation
                font.italic: true
                font.weight: Font.Medium
                font.pixelSize: Ui.sp(card.look.fontSize - 2)
                lineHeight: 1.6
                color: DesignTokens.tones.textBody
            }
        }

        RowLayout {
            visible: card.row.hasButtons
            Layout.fillWidth: true
            spacing: Ui.dp(12)
            ParagraphButton {
                objectName: "paragraphRead_" + card.row.index
                Layout.fillWidth: true
                large: card.large
                active: card.readingOne
                activeColor: FixedColors.red57
                icon: card.readingOne ? "stop" : "play_arrow"
                label: card.readingOne ? "停止" : "朗读"
                onTapped: card.controller.toggleParagraphReading(card.row.text)
            }
            ParagraphButton {
                objectName: "paragraphTranslate_" + card.row.index
                Layout.fillWidth: true
                large: card.large
                active: card.row.translationShown
                activeColor: DesignTokens.primaryText
                icon: card.row.translationShown ? "visibility_off" : "translate"
                label: card.row.translationShown ? "隐藏" : "翻译"
                onTapped: card.controller.toggleParagraphTranslation(card.row.index)
            }
        }
    }
}
