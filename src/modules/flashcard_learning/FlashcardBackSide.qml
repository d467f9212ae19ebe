import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Dictionary
import Queyan.Domain.Learning
import Queyan.Domain.Morphology
import Queyan.Domain.Recordings
import Queyan.Domain.Settings
import Queyan.FlashcardLearning

// A flashcard's back: the title with its audio, then the part of speech,
// the translation, other learners' recordings, the case relations, the
// example, the explanation and the declension panel, each only where the
// card has it (a sentence card shows its title, translation and
// explanation only).
Item {
    id: back

    property flashcardData flashcard
    property flashcardFaces faces
    property bool ownAudio: true
    // The card's corner radius, which the wash under the content follows.
    property real radius: 0

    readonly property bool dark: ThemeService.isDarkMode
    readonly property StudySettingsController settings: StudySettings.controller()
    // No settings, or none readable: the panel shows.
    readonly property bool morphologyOn: settings ? settings.isMorphologyAnalysisEnabled !== false : true

    signal playWord()
    signal playExample()

    function openWord(word) { WordQueryBottomSheetManager.openWordQueryBottomSheet(word) }

    component Section: Rectangle {
        default property alias content: sectionColumn.data
        Layout.fillWidth: true
        implicitHeight: sectionColumn.implicitHeight + Ui.dp(32)
        radius: Ui.dp(12)
        color: DesignTokens.tones.card
        border.width: 1
        border.color: AppColor.themeBorderColor
        ColumnLayout {
            id: sectionColumn
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(16) }
            spacing: Ui.dp(8)
        }
    }
    component Heading: Text {
        textFormat: Text.PlainText
        color: AppColor.themeSecondaryTextColor
        font.pixelSize: Ui.sp(13)
        font.bold: true
    }

    // The wash from the top, cut by the card's rounded corners (the card's
    // clip cuts square).
    RoundedFill {
        anchors.fill: parent
        radius: back.radius
        fillGradient: LinearGradient {
            x1: 0
            y1: 0
            x2: 0
            y2: back.height
            GradientStop { position: 0; color: DesignTokens.withOpacity(DesignTokens.primary, back.dark ? 0.12 : 0.06) }
            GradientStop { position: 1; color: "transparent" }
        }
    }

    Flickable {
        id: scroller
        objectName: "flashcardBackScroll"
        anchors.fill: parent
        contentHeight: column.implicitHeight + Ui.dp(40)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.VerticalFlick

        ColumnLayout {
            id: column
            x: Ui.dp(20)
            y: Ui.dp(20)
            width: scroller.width - Ui.dp(40)
            spacing: Ui.dp(12)

            Section {
                objectName: "backTitleCard"
                ClickableText {
                    objectName: "backSentence"
                    visible: !back.faces.wordDetails
                    Layout.fillWidth: true
                    text: back.faces.backTitle
                    textAlign: Text.AlignHCenter
                    font.pixelSize: Ui.sp(22)
                    font.weight: Font.DemiBold
                    color: AppColor.themeTextColor
                    onWordTap: w => back.openWord(w)
                }
                ClickableWord {
                    objectName: "backWord"
                    visible: back.faces.wordDetails
                    Layout.fillWidth: true
                    Layout.leftMargin: Ui.dp(36)
                    Layout.rightMargin: Ui.dp(36)
                    word: back.faces.backTitle
                    textAlign: Text.AlignHCenter
                    font.pixelSize: Ui.sp(28)
                    font.weight: Font.Bold
                    color: DesignTokens.primaryText
                    onTap: w => back.openWord(w)
                }
                // Word cards only; with neither line it takes no room.
                PronunciationDisplayWidget {
                    Layout.fillWidth: true
                    pronunciation: back.faces.wordDetails ? back.flashcard.pronunciation : null
                    word: back.faces.wordDetails ? back.faces.backTitle : ""
                    language: "ru"
                    showIpa: true
                    compact: true
                    minimal: true
                }
                WordStressWidget {
                    objectName: "backStress"
                    visible: back.faces.wordDetails
                    Layout.fillWidth: true
                    word: back.faces.wordDetails ? back.faces.backTitle : ""
                    fontSize: 18
                    showLoading: true
                    showCopyButton: false
                    alignment: Qt.AlignHCenter
                }
                AudioPlayButton {
                    objectName: "backPlayButton"
                    Layout.alignment: Qt.AlignHCenter
                    size: Ui.dp(40)
                    gradientColors: [DesignTokens.primary, DesignTokens.secondary]
                    speakText: back.ownAudio ? back.faces.backTitle : ""
                    speakLanguage: "ru"
                    onTapped: if (!back.ownAudio) back.playWord()
                }
            }

            Section {
                objectName: "backPartOfSpeech"
                visible: back.faces.partOfSpeech !== ""
                Rectangle {
                    Layout.maximumWidth: parent.width
                    implicitWidth: chipText.implicitWidth + Ui.dp(20)
                    implicitHeight: chipText.implicitHeight + Ui.dp(10)
                    radius: height / 2
                    color: DesignTokens.withOpacity(DesignTokens.primary, 0.12)
                    Text {
                        id: chipText
                        anchors.centerIn: parent
                        width: Math.min(implicitWidth, parent.Layout.maximumWidth - Ui.dp(20))
                        text: "词性: " + back.faces.partOfSpeech
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: DesignTokens.primaryText
                        font.pixelSize: Ui.sp(13)
                    }
                }
            }

            Section {
                objectName: "backTranslationCard"
                Heading { text: "翻译" }
                Text {
                    objectName: "backTranslation"
                    Layout.fillWidth: true
                    text: ShownText.clip(back.flashcard.translation, ShownText.line)
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 10
                    elide: Text.ElideRight
                    color: AppColor.themeTextColor
                    font.pixelSize: Ui.sp(17)
                }
            }

            Loader {
                objectName: "backRecordings"
                Layout.fillWidth: true
                active: back.faces.recordings && back.settings !== null && back.settings.isPronunciationSharingEnabled
                visible: active
                sourceComponent: WordPronunciationTab {
                    implicitHeight: Ui.dp(350)
                    wordId: back.flashcard.id
                    wordText: back.flashcard.word
                }
            }

            CaseRelationSimpleWidget {
                objectName: "backCaseRelation"
                visible: back.faces.ruzezonWord && showing
                Layout.fillWidth: true
                word: back.faces.ruzezonWord ? back.flashcard.word : ""
                partOfSpeech: back.faces.partOfSpeech
                onWordTap: w => back.openWord(w)
            }

            Section {
                objectName: "backExampleCard"
                visible: back.faces.example !== ""
                RowLayout {
                    Layout.fillWidth: true
                    Heading { Layout.fillWidth: true; text: "例句" }
                    AudioPlayButton {
                        objectName: "backExamplePlayButton"
                        size: Ui.dp(32)
                        gradientColors: [DesignTokens.primary, DesignTokens.secondary]
                        speakText: back.ownAudio ? back.faces.example : ""
                        speakLanguage: "ru"
                        onTapped: if (!back.ownAudio) back.playExample()
                    }
                }
                ClickableText {
                    Layout.fillWidth: true
                    text: back.faces.example
                    font.pixelSize: Ui.sp(16)
                    color: AppColor.themeTextColor
                    onWordTap: w => back.openWord(w)
                }
                Text {
                    objectName: "backExampleTranslation"
                    visible: back.faces.exampleTranslation !== ""
                    Layout.fillWidth: true
                    text: ShownText.clip(back.faces.exampleTranslation, ShownText.line)
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 5
                    elide: Text.ElideRight
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(14)
                }
            }

            Section {
                objectName: "backExplanationCard"
                visible: back.faces.explanation !== ""
                Heading { text: "详细解释" }
                Text {
                    objectName: "backExplanation"
                    Layout.fillWidth: true
                    text: ShownText.clip(back.faces.explanation, ShownText.paragraph)
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 20
                    elide: Text.ElideRight
                    color: AppColor.themeTextColor
                    font.pixelSize: Ui.sp(15)
                    lineHeight: 1.4
                }
            }

            Loader {
                objectName: "backMorphology"
                Layout.fillWidth: true
                active: back.faces.ruzezonWord && back.morphologyOn
                visible: active
                sourceComponent: Rectangle {
                    implicitHeight: declension.implicitHeight + Ui.dp(24)
                    radius: Ui.dp(16)
                    color: DesignTokens.withOpacity(DesignTokens.primary, back.dark ? 0.1 : 0.05)
                    DeclensionWidget {
                        id: declension
                        x: Ui.dp(12)
                        y: Ui.dp(12)
                        width: parent.width - Ui.dp(24)
                        word: back.flashcard.word
                        onWordTap: w => back.openWord(w)
                    }
                }
            }
        }
    }

    FavoriteWordButton {
        objectName: "backFavorite"
        visible: back.faces.wordDetails
        anchors { top: parent.top; right: parent.right; margins: Ui.dp(12) }
        wordId: back.flashcard.id
        word: back.flashcard.translation
        source: "闪卡学习"
        size: 36
    }
}
