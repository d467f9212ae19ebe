import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Dictionary
import Queyan.Domain.Morphology
import Queyan.Domain.Recordings
import Queyan.ProgressiveLearning

// The preview's word content: the heading, then the info cards that the
// word's fields and the study settings call for.
ColumnLayout {
    id: content

    // A progressiveWordView.
    required property var word
    property bool translationHidden: false
    property bool morphologyOn: true
    property bool sharingOn: true

    readonly property bool dark: ThemeService.isDarkMode
    readonly property bool hasPartOfSpeech: word.partOfSpeech !== null
    readonly property bool hasExample: word.exampleSentence !== null
    // The meaning's and the explanation's own states start anew with each word.
    property bool translationVisible: !translationHidden
    readonly property string wordId: word.id
    onWordIdChanged: {
        translationVisible = !translationHidden
        explanation.expanded = false
    }

    objectName: "wordDetailContent"
    spacing: Ui.dp(20)

    ProgressiveWordHeading {
        Layout.fillWidth: true
        word: content.word.word
        language: content.word.language
        wordSize: 32
        wordWeight: Font.Black
        scriptSize: 28
        playSize: 48
        showStress: true
    }

    ProgressiveInfoCard {
        id: meaning
        objectName: "meaningCard"
        icon: "translate"
        title: "中文释义"
        trailing: PartOfSpeechChip { text: content.hasPartOfSpeech ? String(content.word.partOfSpeech) : "" }

        TapArea {
            objectName: "meaningToggle"
            Layout.fillWidth: true
            implicitHeight: Math.max(Ui.dp(60), shownMeaning.implicitHeight, hint.implicitHeight)
            ringRadius: Ui.dp(12)
            onTapped: content.translationVisible = !content.translationVisible

            Text {
                id: shownMeaning
                objectName: "meaningText"
                anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter }
                opacity: content.translationVisible ? 1 : 0
                visible: opacity > 0
                text: content.word.translation
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: DesignTokens.primaryText
                font.pixelSize: Ui.sp(18)
                font.bold: true
                Behavior on opacity { NumberAnimation { duration: 300 } }
            }
            Rectangle {
                id: hint
                objectName: "meaningHint"
                anchors.fill: parent
                implicitHeight: hintRow.implicitHeight + Ui.dp(20)
                opacity: content.translationVisible ? 0 : 1
                visible: opacity > 0
                radius: Ui.dp(12)
                color: DesignTokens.withOpacity(DesignTokens.primary, content.dark ? 0.16 : 0.08)
                Behavior on opacity { NumberAnimation { duration: 300 } }
                RowLayout {
                    id: hintRow
                    anchors.centerIn: parent
                    spacing: Ui.dp(8)
                    MaterialIcon { name: "touch_app"; size: 18; color: DesignTokens.iconOn(DesignTokens.primary, content.dark) }
                    Text {
                        text: "点击显示翻译"
                        textFormat: Text.PlainText
                        color: DesignTokens.primaryText
                        font.pixelSize: Ui.sp(14)
                    }
                }
            }
        }
    }

    ProgressiveInfoCard {
        objectName: "ipaCard"
        visible: content.word.ruzezon
        icon: "record_voice_over"
        title: "国际音标 (IPA)"
        Text {
            objectName: "ipaText"
            Layout.fillWidth: true
            text: content.word.ruzezon ? RuzezonToIpaConverter.convertToIpa(content.word.word) : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: "DejaVu Sans Mono"
            font.pixelSize: Ui.sp(18)
            color: AppColor.themeTextColor
        }
    }

    // Always in its place; shown while sharing is on.
    Loader {
        objectName: "pronunciationSection"
        Layout.fillWidth: true
        Layout.maximumHeight: Ui.dp(350)
        active: content.sharingOn
        visible: active
        sourceComponent: WordPronunciationTab {
            implicitHeight: Ui.dp(350)
            wordId: content.word.id
            wordText: content.word.word
        }
    }

    CaseRelationSimpleWidget {
        objectName: "caseRelationSection"
        Layout.fillWidth: true
        visible: content.word.ruzezon && showing
        word: content.word.ruzezon ? content.word.word : ""
        partOfSpeech: content.hasPartOfSpeech ? String(content.word.partOfSpeech) : ""
        onWordTap: word => WordQueryBottomSheetManager.openWordQueryBottomSheet(word)
    }

    ProgressiveInfoCard {
        objectName: "exampleCard"
        visible: content.hasExample
        icon: "format_quote"
        title: "例句"
        trailing: AudioPlayButton {
            objectName: "examplePlayButton"
            size: Ui.dp(32)
            icon: "volume_up"
            speakText: content.hasExample ? String(content.word.exampleSentence) : ""
            speakLanguage: content.word.exampleLanguage
        }
        ClickableText {
            objectName: "exampleText"
            Layout.fillWidth: true
            text: content.hasExample ? String(content.word.exampleSentence) : ""
            font.pixelSize: Ui.sp(15)
            color: AppColor.themeTextColor
            onWordTap: word => WordQueryBottomSheetManager.openWordQueryBottomSheet(word)
        }
        Text {
            objectName: "exampleTranslation"
            Layout.fillWidth: true
            visible: content.word.exampleTranslation !== null
            text: visible ? String(content.word.exampleTranslation) : ""
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: AppColor.themeSecondaryTextColor
            font.pixelSize: Ui.sp(13)
        }
    }

    WordDetailExpandableInfo {
        id: explanation
        visible: content.word.explanation !== ""
        text: content.word.explanation
    }

    ProgressiveDeclensionSection {
        objectName: "declensionSection"
        word: content.word.ruzezon && content.morphologyOn ? content.word.word : ""
    }
}
