import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Morphology
import Queyan.Domain.Learning

// How a word is pronounced: the transcription that came with it and, for a
// Ruzezon word, its IPA line. Minimal: two plain lines; full: two cards.
// Empty (no height) when there is neither.
//   PronunciationDisplayWidget { pronunciation: "KNI-ga"; word: "книга"; language: "ru"; showIpa: true; minimal: true; compact: true }
ColumnLayout {
    id: root

    property var pronunciation: null
    property string word
    property string language
    property bool showIpa: true
    property bool compact: false
    property bool minimal: false

    readonly property bool dark: ThemeService.isDarkMode
    readonly property bool hasPronunciation: pronunciation !== null && pronunciation !== undefined
                                             && String(pronunciation).length > 0
    readonly property string ipa: language === "ru" && showIpa ? RuzezonToIpaConverter.convertToIpa(ShownText.clip(word, ShownText.word)) : ""
    readonly property bool hasIpa: ipa.length > 0
    readonly property color lineColor: DesignTokens.tones.textEmphasis

    objectName: "pronunciationDisplay"
    visible: hasPronunciation || hasIpa
    spacing: minimal ? Ui.dp(8) : (compact ? Ui.dp(8) : Ui.dp(12))

    Text {
        textFormat: Text.PlainText
        objectName: "pronunciationLine"
        Layout.fillWidth: true
        visible: root.minimal && root.hasPronunciation
        text: root.hasPronunciation ? ShownText.clip(String(root.pronunciation), ShownText.line) : ""
        font.family: "monospace"
        font.weight: Font.Medium
        font.pixelSize: Ui.sp(root.compact ? 12 : 14)
        color: root.lineColor
        opacity: 0.8
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
    Text {
        textFormat: Text.PlainText
        objectName: "ipaLine"
        Layout.fillWidth: true
        visible: root.minimal && root.hasIpa
        text: root.ipa
        font.family: "monospace"
        font.weight: Font.Medium
        font.pixelSize: Ui.sp(root.compact ? 11 : 13)
        color: root.lineColor
        opacity: 0.7
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }

    component Card: Rectangle {
        id: card
        property color accent
        property string icon
        property string title
        property string body

        Layout.fillWidth: true
        implicitHeight: cardColumn.implicitHeight + 2 * cardColumn.anchors.margins
        radius: Ui.dp(16)
        color: DesignTokens.withOpacity(DesignTokens.tones.card, 0.6)
        border.width: 1
        border.color: root.dark ? DesignTokens.tones.separator : DesignTokens.withOpacity(accent, 0.25)

        ColumnLayout {
            id: cardColumn
            anchors.fill: parent
            anchors.margins: Ui.dp(root.compact ? 12 : 16)
            spacing: Ui.dp(root.compact ? 8 : 12)
            RowLayout {
                spacing: Ui.dp(8)
                Rectangle {
                    Layout.preferredWidth: Ui.dp(root.compact ? 24 : 28)
                    Layout.preferredHeight: Layout.preferredWidth
                    radius: Ui.dp(8)
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: card.accent }
                        GradientStop { position: 1; color: DesignTokens.withOpacity(card.accent, 0.7) }
                    }
                    MaterialIcon { anchors.centerIn: parent; name: card.icon; size: root.compact ? 14 : 16; color: "white" }
                }
                Text {
                    textFormat: Text.PlainText
                    text: card.title
                    font.pixelSize: Ui.sp(root.compact ? 14 : 15)
                    font.weight: Font.DemiBold
                    color: AppColor.themeTextColor
                }
            }
            Text {
                textFormat: Text.PlainText
                Layout.fillWidth: true
                text: card.body
                font.family: "monospace"
                font.bold: true
                font.pixelSize: Ui.sp(root.compact ? 16 : 19)
                // The card lets the page show through: read on either.
                color: DesignTokens.readable(DesignTokens.readable(card.accent, DesignTokens.tones.card, 4.5),
                                             DesignTokens.tones.scaffold, 4.5)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
        }
    }

    Card {
        objectName: "pronunciationCard"
        visible: !root.minimal && root.hasPronunciation
        accent: FixedColors.blue74
        icon: "music_note"
        title: "音标"
        body: root.hasPronunciation ? ShownText.clip(String(root.pronunciation), ShownText.line) : ""
    }
    Card {
        objectName: "ipaCard"
        visible: !root.minimal && root.hasIpa
        accent: DesignTokens.primary
        icon: "public"
        title: "国际音标 (IPA)"
        body: root.ipa
    }
}
