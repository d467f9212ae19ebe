import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Platform
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Learning
import Queyan.TraditionalLearning
import Queyan.Domain.Dictionary
import Queyan.Domain.Morphology
import Queyan.Domain.Recordings
import Queyan.Domain.Settings

// The result of one four-choice answer: right or wrong, the word with its
// pronunciation, favourite and play button, the meaning, the explanation, the
// example, the learners' recordings of the word, and for a Ruzezon word its
// case relations and declension; "下一步"
// stays at the bottom. Everything comes in as inputs, actions go out as signals.
Item {
    id: root

    property string word
    property string language
    property string translation
    property var pronunciation: null
    property var partOfSpeech: null
    property string explanation
    property var exampleSentence: null
    property var exampleTranslation: null
    property bool isCorrect: false
    property var wordId: null
    // The word's favourite toggle, made by the page.
    property Component favoriteButton: null
    // The page's answers are on their way: "下一步" shows the wait and takes no tap.
    property bool busy: false

    signal next()
    signal playAudio()
    signal playExampleAudio()

    ConfirmKey {
        enabled: root.visible && !root.busy
        onConfirmed: root.next()
    }

    readonly property bool dark: ThemeService.isDarkMode
    readonly property bool ruzezon: language === "ru"
    readonly property bool ruzezonWord: ruzezon && /[а-яё]/i.test(word)
    readonly property bool hasPartOfSpeech: present(partOfSpeech)
    readonly property bool hasExample: present(exampleSentence)
    readonly property bool hasExampleTranslation: present(exampleTranslation) && String(exampleTranslation).length > 0
    readonly property bool hasWordId: present(wordId) && String(wordId) !== ""
    readonly property var studySettings: StudySettings.controller()
    // Unreadable or without a settings controller: on.
    readonly property bool morphologyOn: !studySettings || studySettings.isMorphologyAnalysisEnabled !== false
    readonly property learningLayoutChoice choice: LearningLayout.resultView(ScreenUtils.isTablet, ScreenUtils.isDesktop)
    readonly property bool twoColumn: choice.twoColumn
    readonly property color resultColor: isCorrect ? FixedColors.green83 : FixedColors.red53
    readonly property color surface: DesignTokens.tones.card

    objectName: "learningResultWidget"

    function present(value) { return value !== null && value !== undefined }
    function openWord(text) { WordQueryBottomSheetManager.openWordQueryBottomSheet(text) }

    component Card: Rectangle {
        default property alias content: cardColumn.data
        Layout.fillWidth: true
        implicitHeight: cardColumn.implicitHeight + Ui.dp(40)
        radius: Ui.dp(20)
        color: DesignTokens.withOpacity(root.surface, root.dark ? 0.9 : 0.95)
        border.width: 1
        border.color: root.dark ? DesignTokens.tones.faintOutline : DesignTokens.withOpacity(DesignTokens.primary, 0.1)
        ColumnLayout {
            id: cardColumn
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: Ui.dp(20)
            spacing: Ui.dp(14)
        }
    }

    component Badge: Rectangle {
        property string icon
        property string glyph
        property color tint: DesignTokens.primary
        Layout.preferredWidth: Ui.dp(32)
        Layout.preferredHeight: Ui.dp(32)
        radius: Ui.dp(10)
        color: DesignTokens.withOpacity(tint, 0.15)
        MaterialIcon { anchors.centerIn: parent; visible: parent.icon !== ""; name: parent.icon || "info"; size: 18; color: DesignTokens.iconOn(parent.tint, ThemeService.isDarkMode) }
        Text {
            textFormat: Text.PlainText
            anchors.centerIn: parent
            visible: parent.glyph !== ""
            text: parent.glyph
            font.pixelSize: Ui.sp(15)
            font.bold: true
            color: DesignTokens.textOn(parent.tint, ThemeService.isDarkMode)
        }
    }

    component Heading: RowLayout {
        property string title
        property string icon: ""
        property string glyph: ""
        default property alias trailing: tail.data
        Layout.fillWidth: true
        spacing: Ui.dp(10)
        Badge { icon: parent.icon; glyph: parent.glyph }
        Text {
            textFormat: Text.PlainText
            text: parent.title
            font.pixelSize: Ui.sp(16)
            font.weight: Font.DemiBold
            color: AppColor.themeTextColor
        }
        Item { Layout.fillWidth: true }
        Row { id: tail; spacing: Ui.dp(6) }
    }

    component FeedbackCard: Rectangle {
        objectName: "resultFeedbackCard"
        Layout.fillWidth: true
        implicitHeight: Ui.dp(84)
        radius: Ui.dp(20)
        color: DesignTokens.withOpacity(root.resultColor, 0.12)
        border.width: 1.5
        border.color: DesignTokens.withOpacity(root.resultColor, 0.5)
        RowLayout {
            anchors.fill: parent
            anchors.margins: Ui.dp(16)
            spacing: Ui.dp(14)
            Rectangle {
                Layout.preferredWidth: Ui.dp(48)
                Layout.preferredHeight: Ui.dp(48)
                radius: Ui.dp(14)
                // The answer's colour, deep enough for the white mark.
                color: DesignTokens.readable(root.resultColor, "white", 3)
                MaterialIcon { anchors.centerIn: parent; name: root.isCorrect ? "check_circle" : "info"; size: 28; color: "white" }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Ui.dp(4)
                Text {
                    textFormat: Text.PlainText
                    objectName: "resultTitle"
                    Layout.fillWidth: true
                    text: root.isCorrect ? "答对了!" : "答错了!"
                    font.pixelSize: Ui.sp(20)
                    font.bold: true
                    color: DesignTokens.textOn(root.resultColor, ThemeService.isDarkMode)
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "resultSubtitle"
                    Layout.fillWidth: true
                    text: root.isCorrect ? "太棒了，继续加油!" : "没关系，这次记住了!"
                    font.pixelSize: Ui.sp(14)
                    color: AppColor.themeSecondaryTextColor
                }
            }
            Rectangle {
                Layout.preferredWidth: Ui.dp(36)
                Layout.preferredHeight: Ui.dp(36)
                radius: Ui.dp(10)
                color: DesignTokens.withOpacity(FixedColors.yellow91, 0.2)
                MaterialIcon { anchors.centerIn: parent; name: "edit"; size: 18; color: FixedColors.yellow91 }
            }
        }
    }

    component WordCard: ColumnLayout {
        Layout.fillWidth: true
        spacing: Ui.dp(16)
        Rectangle {
            objectName: "resultWordBox"
            Layout.fillWidth: true
            implicitHeight: wordColumn.implicitHeight + Ui.dp(48)
            radius: Ui.dp(20)
            color: DesignTokens.withOpacity(root.surface, root.dark ? 0.9 : 0.95)
            border.width: 1.5
            border.color: DesignTokens.withOpacity(DesignTokens.primary, 0.25)
            ColumnLayout {
                id: wordColumn
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.leftMargin: Ui.dp(52)
                anchors.rightMargin: Ui.dp(52)
                spacing: Ui.dp(10)
                ClickableWord {
                    objectName: "resultWord"
                    Layout.fillWidth: true
                    word: root.word
                    isRuzezon: root.ruzezon
                    textAlign: Text.AlignHCenter
                    font.pixelSize: Ui.sp(28)
                    font.weight: Font.ExtraBold
                    color: DesignTokens.primary
                    onTap: word => root.openWord(word)
                }
                PronunciationDisplayWidget {
                    Layout.fillWidth: true
                    pronunciation: root.pronunciation
                    word: root.word
                    language: root.language
                    showIpa: root.ruzezon
                    minimal: true
                    compact: true
                }
                WordStressWidget {
                    objectName: "resultWordStress"
                    Layout.fillWidth: true
                    word: root.ruzezon ? root.word : ""
                    fontSize: 16
                    textColor: DesignTokens.withOpacity(AppColor.themeTextColor, 0.8)
                    displayStyle: WordStressDisplayStyle.Minimal
                    alignment: Qt.AlignHCenter
                }
            }
            Loader {
                objectName: "resultFavoriteSlot"
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.topMargin: Ui.dp(8)
                anchors.rightMargin: Ui.dp(8)
                sourceComponent: root.favoriteButton
            }
        }
        AudioPlayButton {
            objectName: "resultPlayButton"
            Layout.alignment: Qt.AlignHCenter
            size: Ui.dp(56)
            icon: "volume_up"
            onTapped: root.playAudio()
        }
    }

    component MeaningCard: Card {
        objectName: "resultMeaningCard"
        Heading {
            title: "中文释义"
            glyph: "文"
            Rectangle {
                objectName: "partOfSpeechChip"
                visible: root.hasPartOfSpeech
                implicitWidth: posRow.implicitWidth + Ui.dp(16)
                implicitHeight: Ui.dp(26)
                radius: Ui.dp(13)
                color: DesignTokens.withOpacity(DesignTokens.primary, 0.12)
                Row {
                    id: posRow
                    anchors.centerIn: parent
                    spacing: Ui.dp(4)
                    MaterialIcon { anchors.verticalCenter: parent.verticalCenter; name: "category"; size: 14; color: DesignTokens.primaryText }
                    Text {
                        textFormat: Text.PlainText
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.hasPartOfSpeech ? String(root.partOfSpeech) : ""
                        font.pixelSize: Ui.sp(12)
                        color: DesignTokens.primaryText
                    }
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: meaning.implicitHeight + Ui.dp(28)
            radius: Ui.dp(14)
            color: DesignTokens.withOpacity(DesignTokens.primary, 0.08)
            Text {
                textFormat: Text.PlainText
                id: meaning
                objectName: "resultTranslation"
                anchors.centerIn: parent
                width: parent.width - Ui.dp(28)
                text: root.translation
                font.pixelSize: Ui.sp(19)
                font.bold: true
                color: DesignTokens.primaryText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
        }
    }

    component ExplanationCard: Card {
        objectName: "resultExplanationCard"
        Heading { title: "详细解释"; icon: "info" }
        Text {
            textFormat: Text.PlainText
            Layout.fillWidth: true
            text: root.explanation
            font.pixelSize: Ui.sp(16)
            lineHeight: 1.6
            color: AppColor.themeTextColor
            wrapMode: Text.Wrap
        }
    }

    component ExampleCard: Card {
        objectName: "resultExampleCard"
        visible: root.hasExample
        Heading { title: "例句"; icon: "format_quote" }
        ClickableText {
            Layout.fillWidth: true
            text: root.hasExample ? String(root.exampleSentence) : ""
            isRuzezon: root.ruzezon
            font.pixelSize: Ui.sp(17)
            font.weight: Font.DemiBold
            onWordTap: word => root.openWord(word)
        }
        Text {
            textFormat: Text.PlainText
            objectName: "resultExampleTranslation"
            Layout.fillWidth: true
            visible: root.hasExampleTranslation
            text: root.hasExampleTranslation ? String(root.exampleTranslation) : ""
            font.pixelSize: Ui.sp(15)
            color: AppColor.themeSecondaryTextColor
            wrapMode: Text.Wrap
        }
        AudioPlayButton {
            objectName: "resultExamplePlayButton"
            size: Ui.dp(44)
            icon: "volume_up"
            gradientColors: [DesignTokens.withOpacity(DesignTokens.primary, 0.15), DesignTokens.withOpacity(DesignTokens.primary, 0.15)]
            iconColor: DesignTokens.primaryText
            onTapped: root.playExampleAudio()
        }
    }

    // The verb's case relations of a Ruzezon word.
    component CaseRelationSection: CaseRelationSimpleWidget {
        objectName: "resultCaseRelation"
        Layout.fillWidth: true
        visible: root.ruzezonWord && showing
        word: root.ruzezonWord ? root.word : ""
        partOfSpeech: root.hasPartOfSpeech ? String(root.partOfSpeech) : ""
        onWordTap: word => root.openWord(word)
    }

    // The learners' recordings of the word while the sharing setting is on.
    component RecordingsSection: Loader {
        readonly property StudySettingsController settings: root.hasWordId ? StudySettings.controller() : null
        objectName: "resultRecordings"
        Layout.fillWidth: true
        active: settings !== null && settings.isPronunciationSharingEnabled
        visible: active
        sourceComponent: WordPronunciationTab {
            implicitHeight: Ui.dp(350)
            wordId: root.hasWordId ? String(root.wordId) : ""
            wordText: root.word
        }
    }

    // The declension panel of a Ruzezon word while its setting is on.
    component DeclensionSection: Loader {
        objectName: "resultDeclension"
        Layout.fillWidth: true
        active: root.ruzezonWord && root.morphologyOn
        visible: active
        sourceComponent: Rectangle {
            implicitHeight: declension.implicitHeight + Ui.dp(24)
            radius: Ui.dp(18)
            color: DesignTokens.withOpacity(DesignTokens.primary, root.dark ? 0.1 : 0.05)
            DeclensionWidget {
                id: declension
                onWordTap: word => root.openWord(word)
                x: Ui.dp(12)
                y: Ui.dp(12)
                width: parent.width - Ui.dp(24)
                word: root.word
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Flickable {
            id: scroll
            objectName: "resultScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentHeight: body.implicitHeight + 2 * body.y
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}

            Loader {
                id: body
                readonly property real margin: !root.twoColumn ? Ui.dp(16) : (ScreenUtils.isDesktop ? Ui.dp(32) : Ui.dp(24))
                x: Math.max(margin, (scroll.width - width) / 2)
                y: margin
                width: root.twoColumn ? Math.min(scroll.width - 2 * margin, Ui.dp(root.choice.maxWidth))
                                      : scroll.width - 2 * margin
                sourceComponent: root.twoColumn ? wide : phone
            }
        }

        Rectangle {
            objectName: "resultBottomBar"
            Layout.fillWidth: true
            implicitHeight: Ui.dp(80)
            radius: Ui.dp(16)
            color: root.surface
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: parent.radius
                color: parent.color
            }
            Rectangle {
                objectName: "resultNextButton"
                anchors.fill: parent
                anchors.margins: Ui.dp(14)
                radius: Ui.dp(14)
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: DesignTokens.primary }
                    GradientStop { position: 1; color: Qt.lighter(DesignTokens.primary, 1.25) }
                }
                TapArea {
                    objectName: "resultNextTap"
                    anchors.fill: parent
                    ringRadius: parent.radius
                    onTapped: if (!root.busy) root.next()
                }
                Row {
                    anchors.centerIn: parent
                    spacing: Ui.dp(10)
                    ButtonLoading {
                        objectName: "resultNextBusy"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: root.busy
                        color: "white"
                    }
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: !root.busy
                        width: Ui.dp(26); height: Ui.dp(26); radius: Ui.dp(8)
                        color: DesignTokens.withOpacity("white", 0.25)
                        MaterialIcon { anchors.centerIn: parent; name: "arrow_forward"; size: 16; color: "white" }
                    }
                    Text {
                        textFormat: Text.PlainText
                        objectName: "resultNextText"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.busy ? "保存中..." : "下一步"
                        font.pixelSize: Ui.sp(16)
                        font.weight: Font.DemiBold
                        color: "white"
                    }
                }
            }
        }
    }

    Component {
        id: phone
        ColumnLayout {
            objectName: "resultPhoneLayout"
            spacing: Ui.dp(16)
            FeedbackCard {}
            WordCard {}
            MeaningCard {}
            RecordingsSection {}
            CaseRelationSection {}
            ExplanationCard {}
            ExampleCard {}
            DeclensionSection {}
        }
    }

    Component {
        id: wide
        ColumnLayout {
            objectName: "resultTwoColumnLayout"
            spacing: Ui.dp(24)
            FeedbackCard {}
            Row {
                id: halves
                readonly property real half: (width - spacing) / 2
                Layout.fillWidth: true
                spacing: Ui.dp(24)
                ColumnLayout {
                    width: halves.half
                    spacing: Ui.dp(16)
                    WordCard {}
                    PronunciationDisplayWidget {
                        objectName: "resultFullPronunciation"
                        Layout.fillWidth: true
                        pronunciation: root.pronunciation
                        word: root.word
                        language: root.language
                        showIpa: root.ruzezon
                    }
                }
                ColumnLayout {
                    width: halves.half
                    spacing: Ui.dp(16)
                    MeaningCard {}
                    ExplanationCard {}
                    ExampleCard {}
                }
            }
            RecordingsSection {}
            CaseRelationSection {}
            DeclensionSection {}
        }
    }
}
