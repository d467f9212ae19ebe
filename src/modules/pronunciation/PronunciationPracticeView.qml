pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Learning
import Queyan.Pronunciation

// The course's quiz: the difficulty chips (they limit the rule list, not the
// questions), the playback status, the progress and the question with its
// four options, or the completion card. A tap on an option, or its letter or
// number key, answers it; the controller marks it and moves on by itself.
// Enter starts a finished quiz over.
CardFrame {
    id: view
    objectName: "pronunciationPracticeView"

    readonly property PronunciationController controller: Registry.find("PronunciationController")
    readonly property var tones: DesignTokens.tones
    // The progress card's blue, dark enough for its deepest tint.
    readonly property color progressInk: DesignTokens.readable(FixedColors.blue49, FixedColors.blue87, 4.5)
    readonly property var progress: controller ? controller.practiceProgress : null
    readonly property bool asking: controller !== null && controller.hasCurrentQuestion
    readonly property var question: asking ? controller.currentQuestion : null
    readonly property string accuracyLine: "正确率: " + (progress ? progress.accuracyText : "0.0") + "%"
    readonly property bool questionPlaying: question !== null && controller.isPlayingAudio
                                            && controller.currentPlayingText.indexOf(question.question) >= 0

    ConfirmKey {
        enabled: view.visible && view.controller !== null && !view.asking
        onConfirmed: view.controller.resetPractice()
    }

    fill: tones.card
    padding: Ui.dp(24)
    spacing: Ui.dp(20)
    cornerRadius: Ui.dp(20)

    PronunciationHeader {
        width: parent.width
        icon: "quiz"
        title: "发音练习"
        subtitle: "通过练习巩固发音知识"
    }

    Column {
        width: parent.width
        spacing: Ui.dp(10)
        Text {
            text: "选择难度"
            textFormat: Text.PlainText
            font.pixelSize: Ui.sp(16)
            font.bold: true
            color: view.tones.text
        }
        RowLayout {
            width: parent.width
            spacing: Ui.dp(8)
            Repeater {
                model: 6
                delegate: PronunciationChip {
                    required property int index
                    objectName: "pronunciationDifficulty-" + index
                    icon: index === 0 ? "all_inclusive" : "star"
                    label: index === 0 ? "全部" : index + "星"
                    lit: view.controller !== null && view.controller.selectedDifficulty === index
                    onChosen: if (view.controller) view.controller.switchDifficulty(index)
                }
            }
        }
    }

    PronunciationPlaybackStatus {
        width: parent.width
        controller: view.controller
    }

    Rectangle {
        objectName: "pronunciationProgress"
        width: parent.width
        implicitHeight: progressColumn.implicitHeight + Ui.dp(32)
        radius: Ui.dp(12)
        gradient: Gradient {
            GradientStop { position: 0; color: FixedColors.blue95 }
            GradientStop { position: 1; color: FixedColors.blue87 }
        }
        ColumnLayout {
            id: progressColumn
            anchors.fill: parent
            anchors.margins: Ui.dp(16)
            spacing: Ui.dp(10)
            RowLayout {
                Layout.fillWidth: true
                MaterialIcon { name: "timeline"; size: 20; color: view.progressInk }
                Text {
                    Layout.fillWidth: true
                    text: "练习进度"
                    textFormat: Text.PlainText
                    font.pixelSize: Ui.sp(15)
                    font.weight: Font.DemiBold
                    color: view.progressInk
                }
                Text {
                    objectName: "pronunciationProgressCount"
                    text: view.progress ? view.progress.shownNumber + "/" + view.progress.totalQuestions : ""
                    textFormat: Text.PlainText
                    font.pixelSize: Ui.sp(15)
                    font.bold: true
                    color: view.progressInk
                }
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: Ui.dp(8)
                radius: height / 2
                color: DesignTokens.withOpacity(FixedColors.white, 0.5)
                Rectangle {
                    objectName: "pronunciationProgressBar"
                    width: parent.width * (view.progress ? view.progress.fraction : 0)
                    height: parent.height
                    radius: height / 2
                    color: FixedColors.blue49
                }
            }
            Text {
                objectName: "pronunciationAccuracy"
                text: view.accuracyLine
                textFormat: Text.PlainText
                font.pixelSize: Ui.sp(14)
                color: view.progressInk
            }
        }
    }

    // The question being asked.
    Rectangle {
        objectName: "pronunciationQuestionCard"
        visible: view.asking
        width: parent.width
        implicitHeight: questionColumn.implicitHeight + Ui.dp(40)
        radius: Ui.dp(16)
        color: view.tones.card
        border.width: 1
        border.color: view.tones.outline

        ColumnLayout {
            id: questionColumn
            anchors.fill: parent
            anchors.margins: Ui.dp(20)
            spacing: Ui.dp(16)

            RowLayout {
                spacing: Ui.dp(8)
                Rectangle {
                    implicitWidth: difficultyBadge.implicitWidth + Ui.dp(20)
                    implicitHeight: Ui.dp(28)
                    radius: height / 2
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: DesignTokens.readable(FixedColors.green46, FixedColors.white, 4.5) }
                        GradientStop { position: 1; color: DesignTokens.readable(FixedColors.green52, FixedColors.white, 4.5) }
                    }
                    RowLayout {
                        id: difficultyBadge
                        anchors.centerIn: parent
                        spacing: Ui.dp(4)
                        MaterialIcon { name: "star"; size: 14; color: FixedColors.white }
                        Text {
                            objectName: "pronunciationQuestionDifficulty"
                            text: view.question ? view.question.difficulty + "星" : ""
                            textFormat: Text.PlainText
                            font.pixelSize: Ui.sp(12)
                            font.bold: true
                            color: FixedColors.white
                        }
                    }
                }
                Rectangle {
                    readonly property color ink: DesignTokens.readable(FixedColors.indigo56, Qt.tint(view.tones.card, DesignTokens.withOpacity(FixedColors.indigo56, 0.1)), 4.5)
                    implicitWidth: typeBadge.implicitWidth + Ui.dp(20)
                    implicitHeight: Ui.dp(28)
                    radius: height / 2
                    color: DesignTokens.withOpacity(FixedColors.indigo56, 0.1)
                    border.width: 1
                    border.color: DesignTokens.withOpacity(FixedColors.indigo56, 0.3)
                    RowLayout {
                        id: typeBadge
                        anchors.centerIn: parent
                        spacing: Ui.dp(4)
                        MaterialIcon { name: "record_voice_over"; size: 14; color: parent.parent.ink }
                        Text {
                            text: "发音题"
                            textFormat: Text.PlainText
                            font.pixelSize: Ui.sp(12)
                            font.bold: true
                            color: parent.parent.ink
                        }
                    }
                }
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: questionRow.implicitHeight + Ui.dp(32)
                radius: Ui.dp(12)
                color: DesignTokens.withOpacity(FixedColors.indigo56, 0.06)
                border.width: 1
                border.color: DesignTokens.withOpacity(FixedColors.indigo56, 0.2)
                RowLayout {
                    id: questionRow
                    anchors.fill: parent
                    anchors.margins: Ui.dp(16)
                    spacing: Ui.dp(12)
                    Text {
                        objectName: "pronunciationQuestionText"
                        Layout.fillWidth: true
                        text: view.question ? view.question.question : ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        lineHeight: 1.4
                        font.pixelSize: Ui.sp(17)
                        font.weight: Font.DemiBold
                        color: view.tones.text
                    }
                    AudioPlayButton {
                        objectName: "pronunciationQuestionPlay"
                        readonly property color tone: view.questionPlaying ? FixedColors.red47 : FixedColors.indigo56
                        size: Ui.dp(40)
                        icon: view.questionPlaying ? "stop" : "volume_up"
                        gradientColors: [tone, tone]
                        glowColor: tone
                        iconColor: FixedColors.white
                        Accessible.name: view.questionPlaying ? "停止播放" : "播放题目"
                        onTapped: {
                            if (!view.controller || !view.question)
                                return
                            if (view.questionPlaying)
                                view.controller.stopAudio()
                            else
                                view.controller.playPronunciation(view.question.question)
                        }
                    }
                }
            }

            Repeater {
                model: view.question ? view.question.options : []
                // The right option shows as right once judged, picked or not.
                delegate: AnswerOption {
                    id: option
                    required property var modelData
                    required property int index
                    readonly property color plainEdge: DesignTokens.withOpacity(FixedColors.grey49, 0.3)
                    objectName: "pronunciationOption-" + modelData.id
                    position: index
                    letter: modelData.id
                    text: modelData.text
                    picked: view.controller.selectedAnswer === modelData.id
                    isAnswer: modelData.isCorrect
                    judged: view.controller.showResult
                    rightColor: FixedColors.green46
                    wrongColor: FixedColors.red47
                    pickColor: DesignTokens.readable(FixedColors.indigo56, DesignTokens.tones.card, 4.5)
                    radius: Ui.dp(12)
                    faceColor: "transparent"
                    outlineColor: plainEdge
                    outlineWidth: 2
                    markedFill: 0.1
                    animated: true
                    minimumHeight: Ui.dp(56)
                    verticalPadding: Ui.dp(12)
                    sidePadding: Ui.dp(12)
                    spacing: Ui.dp(12)
                    badgeColor: "transparent"
                    badgeBorder: plainEdge
                    badgeBorderWidth: 2
                    letterColor: DesignTokens.tones.textMuted
                    letterSize: 14
                    solidBadgeColor: option.tone
                    verdictInBadge: true
                    textSize: 15
                    textName: "pronunciationOptionText"
                    textColor: DesignTokens.tones.text
                    markedTextColor: DesignTokens.tones.text
                    boldLooks: []
                    marks: ({})
                    onChosen: view.controller.answerQuestion(modelData.id)
                }
            }
        }
    }

    // The finished quiz: green and a check from a passing score; below it
    // amber, with a word to try again.
    Rectangle {
        id: done
        objectName: "pronunciationCompletion"
        visible: view.controller !== null && !view.asking
        readonly property bool passed: view.progress !== null && view.progress.passed
        readonly property string look: passed ? "passed" : "encouraged"
        readonly property color ink: passed ? FixedColors.green46 : FixedColors.orange41
        readonly property color mark: passed ? FixedColors.green64 : FixedColors.orange72
        width: parent.width
        implicitHeight: doneColumn.implicitHeight + Ui.dp(48)
        radius: Ui.dp(16)
        border.width: 1
        border.color: DesignTokens.withOpacity(done.mark, 0.3)
        gradient: Gradient {
            GradientStop { position: 0; color: done.passed ? FixedColors.green95 : FixedColors.orange96 }
            GradientStop { position: 1; color: done.passed ? FixedColors.green88 : FixedColors.orange91 }
        }
        ColumnLayout {
            id: doneColumn
            anchors.centerIn: parent
            width: parent.width - Ui.dp(48)
            spacing: Ui.dp(12)
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: Ui.dp(72)
                implicitHeight: Ui.dp(72)
                radius: width / 2
                color: DesignTokens.withOpacity(FixedColors.white, 0.6)
                MaterialIcon {
                    objectName: "pronunciationCompletionIcon"
                    anchors.centerIn: parent
                    name: done.passed ? "check_circle" : "trending_up"
                    size: 48
                    color: done.ink
                }
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: "练习完成！"
                textFormat: Text.PlainText
                font.pixelSize: Ui.sp(24)
                font.bold: true
                color: done.ink
            }
            Text {
                objectName: "pronunciationFinalAccuracy"
                Layout.alignment: Qt.AlignHCenter
                text: view.accuracyLine
                textFormat: Text.PlainText
                font.pixelSize: Ui.sp(16)
                color: done.ink
            }
            Text {
                objectName: "pronunciationEncouragement"
                visible: !done.passed
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "再练一遍，发音会越来越准！"
                textFormat: Text.PlainText
                font.pixelSize: Ui.sp(15)
                color: done.ink
            }
            Rectangle {
                id: restart
                objectName: "pronunciationRestart"
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: restartRow.implicitWidth + Ui.dp(40)
                implicitHeight: Ui.dp(44)
                radius: Ui.dp(10)
                color: done.ink
                RowLayout {
                    id: restartRow
                    anchors.centerIn: parent
                    spacing: Ui.dp(6)
                    MaterialIcon { name: "refresh"; size: 20; color: FixedColors.white }
                    Text {
                        text: "重新开始"
                        textFormat: Text.PlainText
                        font.pixelSize: Ui.sp(15)
                        font.bold: true
                        color: FixedColors.white
                    }
                }
                TapArea {
                    anchors.fill: parent
                    ringRadius: restart.radius
                    Accessible.name: "重新开始"
                    onTapped: if (view.controller) view.controller.resetPractice()
                }
            }
        }
    }
}
