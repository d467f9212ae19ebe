import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Dictionary
import Queyan.Domain.Learning
import Queyan.Domain.Morphology
import Queyan.Domain.Settings
import Queyan.ProgressiveLearning

// The two review stages: one study card with everything about the word at
// once, and "继续学习" (Enter too). Nothing is asked and nothing recorded.
Item {
    id: stage

    required property ProgressiveLearningController controller

    // A progressiveWordView, or null.
    readonly property var word: controller.word
    readonly property bool hasPartOfSpeech: word !== null && word.partOfSpeech !== null
    readonly property bool hasExample: word !== null && word.exampleSentence !== null
    readonly property var settings: StudySettings.controller()
    readonly property bool morphologyOn: settings === null || settings.isMorphologyAnalysisEnabled !== false
    readonly property bool dark: ThemeService.isDarkMode

    objectName: "reviewWrongStage"

    ConfirmKey {
        enabled: stage.visible && stage.word !== null
        onConfirmed: stage.controller.skipCurrentWord()
    }

    Text {
        objectName: "noReviewWordText"
        anchors.centerIn: parent
        visible: stage.word === null
        text: "暂无需要复习的单词"
        textFormat: Text.PlainText
        color: AppColor.themeSecondaryTextColor
        font.pixelSize: Ui.sp(16)
    }

    Rectangle {
        objectName: "reviewCard"
        anchors { fill: parent; margins: Ui.dp(16) }
        visible: stage.word !== null
        radius: Ui.dp(24)
        color: AppColor.themeCardColor
        border.width: 1
        border.color: AppColor.themeBorderColor

        ColumnLayout {
            anchors.fill: parent
            spacing: 0
            Flickable {
                id: scroll
                Layout.fillWidth: true
                Layout.fillHeight: true
                contentHeight: column.implicitHeight + Ui.dp(40)
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                ScrollBar.vertical: ScrollBar {}

                ColumnLayout {
                    id: column
                    x: Ui.dp(20)
                    y: Ui.dp(20)
                    width: scroll.width - Ui.dp(40)
                    spacing: Ui.dp(16)
                    visible: stage.word !== null

                    FavoriteWordButton {
                        objectName: "reviewFavoriteButton"
                        Layout.alignment: Qt.AlignRight
                        wordId: stage.word ? stage.word.id : ""
                        word: stage.word ? stage.word.translation : ""
                        source: "渐进式学习"
                        size: 32
                    }
                    ProgressiveWordHeading {
                        Layout.fillWidth: true
                        Layout.bottomMargin: Ui.dp(8)
                        word: stage.word ? stage.word.word : ""
                        language: "ru"
                        wordSize: 32
                        wordWeight: Font.Bold
                        wordInPrimary: false
                        scriptSize: 26
                        playSize: 56
                    }

                    ProgressiveInfoCard {
                        objectName: "meaningCard"
                        icon: "translate"
                        title: "翻译"
                        trailing: PartOfSpeechChip { text: stage.hasPartOfSpeech ? String(stage.word.partOfSpeech) : "" }
                        Text {
                            objectName: "meaningText"
                            Layout.fillWidth: true
                            text: stage.word ? stage.word.translation : ""
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: AppColor.themeTextColor
                            font.pixelSize: Ui.sp(18)
                        }
                    }
                    ProgressiveInfoCard {
                        objectName: "transcriptionCard"
                        visible: stage.word !== null && stage.word.pronunciation !== null
                        icon: "record_voice_over"
                        title: "音标"
                        Text {
                            Layout.fillWidth: true
                            text: stage.word !== null && stage.word.pronunciation !== null ? String(stage.word.pronunciation) : ""
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.family: "DejaVu Sans Mono"
                            font.pixelSize: Ui.sp(16)
                            color: AppColor.themeTextColor
                        }
                    }
                    ProgressiveInfoCard {
                        objectName: "stressCard"
                        icon: "gps_fixed"
                        title: "重音"
                        WordStressWidget {
                            Layout.fillWidth: true
                            word: stage.word ? stage.word.word : ""
                            fontSize: 16
                            textColor: AppColor.themeSecondaryTextColor
                            showLoading: true
                            showCopyButton: false
                            displayStyle: WordStressDisplayStyle.Standard
                            alignment: Qt.AlignLeft
                        }
                    }
                    ProgressiveInfoCard {
                        objectName: "exampleCard"
                        visible: stage.hasExample
                        icon: "format_quote"
                        title: "例句"
                        trailing: AudioPlayButton {
                            objectName: "examplePlayButton"
                            size: Ui.dp(28)
                            icon: "volume_up"
                            speakText: stage.hasExample ? String(stage.word.exampleSentence) : ""
                            speakLanguage: "ru"
                        }
                        Text {
                            objectName: "exampleText"
                            Layout.fillWidth: true
                            text: stage.hasExample ? String(stage.word.exampleSentence) : ""
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: AppColor.themeTextColor
                            font.pixelSize: Ui.sp(15)
                        }
                        Text {
                            objectName: "exampleTranslation"
                            Layout.fillWidth: true
                            visible: stage.word !== null && stage.word.exampleTranslation !== null
                            text: visible ? String(stage.word.exampleTranslation) : ""
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.italic: true
                            color: AppColor.themeSecondaryTextColor
                            font.pixelSize: Ui.sp(13)
                        }
                    }
                    CaseRelationSimpleWidget {
                        objectName: "caseRelationSection"
                        Layout.fillWidth: true
                        visible: stage.word !== null && stage.word.ruzezon && showing
                        word: stage.word !== null && stage.word.ruzezon ? stage.word.word : ""
                        partOfSpeech: stage.hasPartOfSpeech ? String(stage.word.partOfSpeech) : ""
                        onWordTap: word => WordQueryBottomSheetManager.openWordQueryBottomSheet(word)
                    }
                    ProgressiveDeclensionSection {
                        objectName: "declensionSection"
                        word: stage.word !== null && stage.word.ruzezon && stage.morphologyOn ? stage.word.word : ""
                    }
                }
            }
            Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: AppColor.themeBorderColor }
            TapArea {
                id: next
                objectName: "continueButton"
                Layout.fillWidth: true
                Layout.margins: Ui.dp(20)
                implicitHeight: Ui.dp(56)
                ringRadius: face.radius
                onTapped: stage.controller.skipCurrentWord()
                Rectangle {
                    id: face
                    anchors.fill: parent
                    radius: Ui.dp(16)
                    color: DesignTokens.readable(DesignTokens.primary, "white", 4.5)
                    opacity: next.containsMouse ? 0.9 : 1
                }
                RowLayout {
                    anchors.centerIn: parent
                    spacing: Ui.dp(8)
                    Text {
                        text: "继续学习"
                        textFormat: Text.PlainText
                        color: "white"
                        font.pixelSize: Ui.sp(17)
                        font.bold: true
                    }
                    MaterialIcon { name: "arrow_forward"; size: 20; color: "white" }
                }
            }
        }
    }
}
