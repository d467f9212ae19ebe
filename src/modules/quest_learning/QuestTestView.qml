pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Learning
import Queyan.QuestLearning

// The test phase: the current question on a green card with its options
// (A–D or 1–4 pick one too), the first pick answers it and shows right and
// wrong at once; one button (or Enter) moves on. Ruzezon in the question or an option
// can be spoken. In the large layout a side list shows every question.
Item {
    id: view
    objectName: "questTestView"

    property QuestLearningController controller
    property bool large
    property bool larger
    // A short window (800 × 600) keeps the question and its four options
    // above the button bar: tighter gaps and rows, the smaller sizes.
    readonly property bool shortWindow: Window.height < 720
    readonly property bool big: larger && !shortWindow

    readonly property bool answered: controller !== null && controller.isAnswered
    readonly property bool last: controller !== null && controller.questionIndex + 1 === controller.questionCount
    readonly property color green: FixedColors.emerald73
    readonly property color red: FixedColors.red54
    readonly property color accent: FixedColors.blue55
    readonly property color accentFace: DesignTokens.readable(FixedColors.blue55, "white", 4.5)
    readonly property color greenFace: DesignTokens.readable(FixedColors.emerald73, "white", 4.5)

    ConfirmKey {
        enabled: view.visible && nextButton.enabled
        onConfirmed: nextButton.tapped()
    }
    Keys.forwardTo: [scroller]
    focus: true

    Text {
        objectName: "questNoQuestion"
        anchors.centerIn: parent
        visible: view.controller === null || !view.controller.hasQuestion
        text: "暂无题目"
        textFormat: Text.PlainText
        color: DesignTokens.tones.textMuted
        font.pixelSize: Ui.sp(16)
    }

    ColumnLayout {
        anchors.fill: parent
        visible: view.controller !== null && view.controller.hasQuestion
        spacing: 0

        QuestProgressBar {
            objectName: "questTestProgress"
            Layout.fillWidth: true
            Layout.preferredHeight: view.larger ? 8 : 6
            value: view.controller ? view.controller.testProgress : 0
            fill: view.green
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            ListView {
                objectName: "questQuestionList"
                visible: view.large
                Layout.preferredWidth: 260
                Layout.fillHeight: true
                clip: true
                model: view.controller ? view.controller.questionMarks : null
                delegate: QuestSideItem {
                    required property questQuestionMark modelData
                    objectName: "questMark-" + modelData.index
                    width: ListView.view.width
                    current: modelData.current
                    // A tap does nothing: the list only shows where the test stands.
                    activeFocusOnTab: false
                    cursorShape: Qt.ArrowCursor
                    circleFill: modelData.mark === "right" ? DesignTokens.readable(view.green, "white", 3)
                                : modelData.mark === "wrong" ? DesignTokens.readable(view.red, "white", 3)
                                : modelData.mark === "current" ? view.accentFace
                                : modelData.mark === "answered" ? DesignTokens.withOpacity(DesignTokens.readable(view.green, "white", 3), 0.7)
                                : DesignTokens.withOpacity(DesignTokens.tones.idle, 0.3)
                    circleIcon: modelData.mark === "wrong" ? "close"
                                : modelData.mark === "right" || modelData.mark === "answered" ? "check" : ""
                    number: String(modelData.index + 1)
                    numberColor: modelData.mark === "open" ? DesignTokens.tones.textMuted : FixedColors.white
                    label: "第 " + (modelData.index + 1) + " 题"
                }
                Rectangle {
                    anchors.right: parent.right
                    width: 1
                    height: parent.height
                    color: DesignTokens.themeBorderColor
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 0

                Flickable {
                    id: scroll
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    contentWidth: width
                    contentHeight: content.implicitHeight + 2 * padding
                    ScrollBar.vertical: ScrollBar {}
                    boundsBehavior: Flickable.StopAtBounds
                    readonly property real padding: view.shortWindow ? Ui.dp(16) : view.larger ? Ui.dp(32) : Ui.dp(20)

                    ColumnLayout {
                        id: content
                        x: (scroll.width - width) / 2
                        y: scroll.padding
                        width: view.larger ? Math.min(700, scroll.width - 2 * scroll.padding)
                                           : scroll.width - 2 * scroll.padding
                        spacing: view.shortWindow ? 8 : 12

                        Rectangle {
                            objectName: "questQuestionCard"
                            Layout.fillWidth: true
                            Layout.bottomMargin: view.shortWindow ? Ui.dp(4) : Ui.dp(12)
                            implicitHeight: cardColumn.implicitHeight + 2 * cardColumn.anchors.margins
                            radius: Ui.dp(20)
                            gradient: Gradient {
                                GradientStop { position: 0; color: view.greenFace }
                                GradientStop { position: 1; color: DesignTokens.readable(FixedColors.emerald63, "white", 4.5) }
                            }

                            ColumnLayout {
                                id: cardColumn
                                anchors { left: parent.left; right: parent.right; top: parent.top; margins: view.shortWindow ? 16 : view.larger ? 24 : 20 }
                                spacing: Ui.dp(12)

                                Rectangle {
                                    implicitWidth: chip.implicitWidth + Ui.dp(20)
                                    implicitHeight: chip.implicitHeight + Ui.dp(8)
                                    radius: height / 2
                                    color: DesignTokens.withOpacity(FixedColors.white, 0.2)
                                    Text {
                                        id: chip
                                        objectName: "questQuestionNumber"
                                        anchors.centerIn: parent
                                        text: "第 " + (view.controller ? view.controller.questionIndex + 1 : 0) + " 题"
                                        textFormat: Text.PlainText
                                        color: FixedColors.white
                                        font.pixelSize: Ui.sp(13)
                                        font.weight: Font.DemiBold
                                    }
                                }
                                RowLayout {
                                    Layout.fillWidth: true
                                    spacing: Ui.dp(12)
                                    Text {
                                        objectName: "questQuestionText"
                                        Layout.fillWidth: true
                                        text: view.controller ? view.controller.questionText : ""
                                        textFormat: Text.PlainText
                                        wrapMode: Text.Wrap
                                        lineHeight: 1.4
                                        color: FixedColors.white
                                        font.pixelSize: Ui.sp(view.big ? 20 : 18)
                                        font.bold: true
                                    }
                                    AudioPlayButton {
                                        objectName: "questQuestionSpeaker"
                                        visible: view.controller !== null && view.controller.questionSpeakable
                                        size: view.big ? 40 : 36
                                        gradientColors: [FixedColors.white, FixedColors.white]
                                        glowColor: FixedColors.white
                                        iconColor: view.accentFace
                                        enabled: view.controller !== null && !view.controller.isAudioPlaying
                                        onTapped: view.controller.playAudio(view.controller.questionSpeech)
                                    }
                                }
                            }
                        }

                        Repeater {
                            id: options
                            model: view.controller ? view.controller.options : null
                            AnswerOption {
                                id: option
                                required property questOptionRow modelData
                                objectName: "questOption-" + modelData.letter
                                position: modelData.index
                                letter: modelData.letter
                                text: modelData.text
                                picked: modelData.given
                                isAnswer: modelData.state === "right" || modelData.state === "missed"
                                judged: view.answered
                                rightColor: view.green
                                wrongColor: view.red
                                marksPick: false
                                radius: Ui.dp(14)
                                faceColor: DesignTokens.tones.card
                                outlineColor: DesignTokens.tones.outline
                                outlineWidth: 2
                                markedFill: 0.1
                                revealedFill: 0.05
                                minimumHeight: Ui.dp(view.shortWindow ? 48 : 56)
                                verticalPadding: Ui.dp(view.shortWindow ? 10 : 14)
                                spacing: Ui.dp(12)
                                badgeSize: view.big ? 36 : 32
                                badgeColor: DesignTokens.withOpacity(DesignTokens.tones.idle, 0.1)
                                letterColor: DesignTokens.tones.text
                                letterSize: view.big ? 16 : 14
                                solidBadge: false
                                textSize: view.big ? 17 : 15
                                textName: "questOptionText"
                                textColor: DesignTokens.tones.text
                                markedTextColor: DesignTokens.tones.text
                                boldLooks: ["selected", "correct", "wrong"]
                                marks: ({ correct: "check_circle", wrong: "cancel" })
                                markSize: view.big ? 28 : 24
                                markName: "questOptionResult"
                                onChosen: view.controller.selectAnswer(modelData.text)

                                AudioPlayButton {
                                    objectName: "questOptionSpeaker"
                                    visible: option.modelData.speakable
                                    size: view.big ? 36 : 32
                                    readonly property color tone: option.marked ? option.tone : view.accent
                                    gradientColors: [DesignTokens.readable(tone, "white", 3), DesignTokens.readable(tone, "white", 3)]
                                    glowColor: tone
                                    enabled: !view.controller.isAudioPlaying
                                    onTapped: view.controller.playAudio(option.modelData.text)
                                }
                            }
                        }
                    }
                }

                Rectangle {
                    Layout.fillWidth: true
                    objectName: "questTestBar"
                    implicitHeight: nextButton.implicitHeight + Ui.dp(view.shortWindow ? 16 : 32)
                    color: DesignTokens.tones.card

                    QuestButton {
                        id: nextButton
                        objectName: "questNextQuestion"
                        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: Ui.dp(16) }
                        face: view.answered ? view.accentFace : view.greenFace
                        text: view.answered ? (view.last ? "查看结果" : "继续") : "确认"
                        icon: view.answered ? (view.last ? "check" : "arrow_forward") : ""
                        textSize: view.larger ? 16 : 15
                        // "确认" only for an answer recorded but not yet marked, which a tap never leaves.
                        enabled: view.answered || (view.controller !== null && view.controller.hasRecordedAnswer)
                        onTapped: {
                            if (view.answered)
                                view.controller.nextQuestion()
                            else
                                view.controller.confirmAnswer()
                        }
                    }
                }
            }
        }
    }

    KeyScroller {
        id: scroller
        flickable: scroll
    }
}
