import QtQuick
import QtQuick.Controls
import Queyan.Design
import Queyan.Widgets
import Queyan.Handwriting

// The preview card: the chosen font's name, the paper with the text on it
// (what a share pictures) and the size chips.
HandwritingCard {
    id: card

    required property HandwritingController controller
    property bool large: false
    property real paperHeight: 300
    property real textMargin: 4
    readonly property HandwritingPaper paper: paper

    objectName: "handwritingPreview"
    padding: large ? Ui.dp(28) : Ui.dp(24)
    spacing: large ? Ui.dp(20) : Ui.dp(16)

    HandwritingCardHeader {
        width: parent.width
        icon: "preview"
        title: "预览效果"
        titleSize: card.large ? 24 : 20
        HandwritingChip {
            objectName: "handwritingFontChip"
            text: card.controller.selectedFont
        }
    }

    Rectangle {
        id: box
        objectName: "handwritingPaperBox"
        width: parent.width
        height: card.paperHeight
        color: "transparent"
        clip: true

        HandwritingPaper {
            id: paper
            objectName: "handwritingPaper"
            anchors.fill: parent
            controller: card.controller
            textMargin: card.textMargin
            scrollY: scroller.contentY
        }
        // Scrolls the paper's text; the paper paints what it shows.
        Flickable {
            id: scroller
            anchors.fill: parent
            anchors.margins: card.controller.paperPadding
            contentHeight: paper.contentHeight
            boundsBehavior: Flickable.DragOverBounds
            ScrollBar.vertical: ScrollBar {
            }
        }
        Column {
            objectName: "handwritingPlaceholder"
            anchors.centerIn: parent
            visible: card.controller.inputText.length === 0
            spacing: card.large ? Ui.dp(20) : Ui.dp(16)
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: (card.large ? Ui.dp(56) : Ui.dp(48)) + Ui.dp(32)
                height: width
                radius: width / 2
                color: DesignTokens.withOpacity(DesignTokens.tones.textMuted, 0.12)
                MaterialIcon {
                    anchors.centerIn: parent
                    name: "text_fields"
                    size: card.large ? 56 : 48
                    color: DesignTokens.tones.textMuted
                }
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "请输入要转换的文本"
                textFormat: Text.PlainText
                // The paper is light in both themes.
                color: FixedColors.grey46
                font.pixelSize: Ui.sp(card.large ? 18 : 16)
            }
        }
        // Above the paper, which would hide it; outside the picture.
        Rectangle {
            anchors.fill: parent
            color: "transparent"
            border.width: 1.5
            border.color: DesignTokens.tones.outline
        }
    }

    Flow {
        width: parent.width
        spacing: card.large ? Ui.dp(12) : Ui.dp(8)
        HandwritingChip {
            objectName: "handwritingSizeChip"
            icon: "format_size"
            text: Math.round(card.controller.fontSize) + "px"
        }
        HandwritingChip {
            objectName: "handwritingLineHeightChip"
            icon: "format_line_spacing"
            text: card.controller.lineHeight.toFixed(1) + "x"
        }
        HandwritingChip {
            objectName: "handwritingSpacingChip"
            icon: "space_bar"
            text: card.controller.letterSpacing.toFixed(1) + "px"
        }
    }
}
