pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Platform
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Learning
import Queyan.Grammar

// The grammar test: a start view, one question at a time with
// lettered options (A–D or 1–4 pick one, Enter goes on), the feedback at
// once, then the graded result. A question left by Esc or the back arrow
// asks first (the exit dialog ends the test); a result left keeps it for the
// next visit of its own topic, and a page of another topic starts fresh.
Page {
    id: page
    objectName: "grammarTestPage"

    // The topic whose test the start and restart buttons put together.
    property string topicId
    readonly property GrammarTestController controller: Registry.find("GrammarTestController")
    readonly property bool testMode: controller !== null && controller.isTestMode
    readonly property int count: controller ? controller.testQuestionCount : 0
    readonly property int index: controller ? controller.currentQuestionIndex : 0
    readonly property bool asking: testMode && index < count
    readonly property bool finished: testMode && count > 0 && index >= count
    readonly property bool answered: asking && controller.showAnswerFeedback
    readonly property var question: controller ? controller.currentQuestion : null
    readonly property var options: asking && question ? question.options : []
    readonly property bool desktop: ScreenUtils.isDesktop
    readonly property bool wide: ScreenUtils.isTablet || ScreenUtils.isDesktop
    readonly property var tones: DesignTokens.tones
    readonly property color accent: DesignTokens.readable(DesignTokens.primary, tones.card, 4.5)
    readonly property color accentFace: DesignTokens.readable(DesignTokens.primary, FixedColors.white, 4.5)
    readonly property color green: DesignTokens.readable(FixedColors.green52, tones.card, 4.5)
    readonly property color red: DesignTokens.readable(FixedColors.red47, tones.card, 4.5)
    readonly property color orange: DesignTokens.readable(FixedColors.orange69, tones.card, 4.5)

    function bySize(desktopValue, tabletValue, phoneValue) {
        return desktop ? desktopValue : wide ? tabletValue : phoneValue
    }
    function letter(k) { return String.fromCharCode(65 + k) }
    function start() {
        if (controller)
            controller.startTest(topicId)
    }
    function showExitDialog() {
        Navigator.showDialog("qrc:/qt/qml/Queyan/Widgets/ConfirmDialog.qml",
                             { title: "退出测试", content: "确定要退出当前测试吗？测试进度将不会保存。",
                               confirmLabel: "确定", accent: DesignTokens.primary },
                             { barrierDismissible: true }).then(ok => {
            if (ok !== true || !page.controller)
                return
            page.controller.resetTest()
            Navigator.back()
        })
    }

    Component.onCompleted: if (controller) controller.openFor(topicId)
    RoutePage.canPop: !page.asking
    RoutePage.onPopRefused: page.showExitDialog()

    background: AppBackground {}
    header: UnifiedAppBar {
        title: "语法测试"
        actions: [
            TapArea {
                objectName: "grammarTestExit"
                visible: page.testMode
                implicitWidth: exitText.implicitWidth + Ui.dp(20)
                implicitHeight: Ui.dp(36)
                ringRadius: Ui.dp(8)
                onTapped: page.showExitDialog()
                Text {
                    id: exitText
                    anchors.centerIn: parent
                    text: "退出测试"
                    textFormat: Text.PlainText
                    color: page.accent
                    font.pixelSize: Ui.sp(15)
                    font.weight: Font.DemiBold
                }
            }
        ]
    }

    // "start", "empty", "question" or "result".
    readonly property string view: !testMode ? "start" : count === 0 ? "empty" : asking ? "question" : "result"
    // A button that goes out of sight keeps no focus, or Enter would press
    // it still; the page's own focus would hand it back to that button.
    onViewChanged: keySink.forceActiveFocus()
    onIndexChanged: keySink.forceActiveFocus()
    // An option answered from the keyboard gives Enter back to "下一题".
    onAnsweredChanged: keySink.forceActiveFocus()

    focus: true
    Keys.forwardTo: [scroller]
    Item { id: keySink; focus: true }
    ConfirmKey {
        enabled: !page.testMode || page.answered
        onConfirmed: page.testMode ? page.controller.nextQuestion() : page.start()
    }

    // A full-width button: filled in the primary colour, or outlined.
    component ActionButton: TapArea {
        id: button
        property string label
        property string icon
        property bool outlined: false
        Layout.fillWidth: true
        implicitHeight: Ui.dp(page.bySize(52, 48, 46))
        ringRadius: Ui.dp(12)
        Rectangle {
            anchors.fill: parent
            radius: Ui.dp(12)
            color: button.outlined ? "transparent" : page.accentFace
            border.width: button.outlined ? 1.5 : 0
            border.color: page.accent
        }
        RowLayout {
            anchors.centerIn: parent
            spacing: Ui.dp(8)
            MaterialIcon {
                name: button.icon
                size: 20
                color: button.outlined ? page.accent : FixedColors.white
            }
            Text {
                text: button.label
                textFormat: Text.PlainText
                color: button.outlined ? page.accent : FixedColors.white
                font.pixelSize: Ui.sp(page.bySize(17, 16, 16))
                font.weight: Font.DemiBold
            }
        }
    }

    // The start, empty and result views: a centred column, 600 wide at most
    // on a desktop, 500 on a tablet.
    component CentredView: Flickable {
        id: centred
        default property alias content: centredColumn.data
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: Math.max(height, centredColumn.implicitHeight + 2 * Ui.dp(24))
        boundsBehavior: Flickable.StopAtBounds
        ColumnLayout {
            id: centredColumn
            width: Math.min(centred.width - 2 * Ui.dp(24), page.desktop ? 600 : page.wide ? 500 : centred.width)
            x: (centred.width - width) / 2
            y: Math.max(Ui.dp(24), (centred.height - implicitHeight) / 2)
            spacing: Ui.dp(16)
        }
    }

    component Centred: Text {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
    }

    CentredView {
        objectName: "grammarTestStartView"
        visible: !page.testMode
        MaterialIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "quiz"
            size: page.bySize(96, 84, 72)
            color: page.accent
        }
        Centred {
            text: "准备开始语法测试"
            color: page.tones.text
            font.pixelSize: Ui.sp(page.bySize(26, 24, 22))
            font.bold: true
        }
        Centred {
            text: "测试将包含多道选择题，帮助您检验语法知识的掌握程度。"
            color: page.tones.textMuted
            font.pixelSize: Ui.sp(page.bySize(17, 16, 15))
            lineHeight: 1.4
        }
        ActionButton {
            objectName: "grammarTestStart"
            Layout.topMargin: Ui.dp(16)
            label: "开始测试"
            icon: "play_arrow"
            onTapped: page.start()
        }
    }

    CentredView {
        objectName: "grammarTestEmpty"
        visible: page.testMode && page.count === 0
        MaterialIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "quiz"
            size: 72
            color: page.tones.textMuted
        }
        Centred {
            text: "暂无测试题目"
            color: page.tones.text
            font.pixelSize: Ui.sp(20)
            font.bold: true
        }
        Centred {
            text: "这个知识点还没有可用的测试题。"
            color: page.tones.textMuted
            font.pixelSize: Ui.sp(15)
        }
        ActionButton {
            objectName: "grammarTestEmptyBack"
            outlined: true
            label: "返回"
            icon: "arrow_back"
            onTapped: {
                page.controller.resetTest()
                Navigator.back()
            }
        }
    }

    Flickable {
        id: scroll
        objectName: "grammarTestQuestionView"
        anchors.fill: parent
        visible: page.asking
        clip: true
        contentWidth: width
        contentHeight: questionColumn.implicitHeight + 2 * padding
        boundsBehavior: Flickable.StopAtBounds
        readonly property real padding: Ui.dp(page.bySize(32, 24, 16))

        ColumnLayout {
            id: questionColumn
            width: Math.min(scroll.width - 2 * scroll.padding, 820)
            x: (scroll.width - width) / 2
            y: scroll.padding
            spacing: Ui.dp(page.bySize(20, 16, 14))

            Rectangle {
                objectName: "grammarTestProgress"
                Layout.fillWidth: true
                implicitHeight: progressColumn.implicitHeight + 2 * Ui.dp(16)
                radius: Ui.dp(14)
                color: page.tones.card
                border.color: page.tones.outline
                ColumnLayout {
                    id: progressColumn
                    anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(16) }
                    spacing: Ui.dp(10)
                    RowLayout {
                        Layout.fillWidth: true
                        Text {
                            objectName: "grammarTestProgressText"
                            Layout.fillWidth: true
                            text: "问题 " + (page.index + 1) + " / " + page.count
                            textFormat: Text.PlainText
                            color: page.accent
                            font.pixelSize: Ui.sp(page.bySize(17, 16, 15))
                            font.bold: true
                        }
                        Text {
                            objectName: "grammarTestPercent"
                            text: (page.count > 0 ? Math.floor((page.index + 1) * 100 / page.count) : 0) + "%"
                            textFormat: Text.PlainText
                            color: page.tones.textMuted
                            font.pixelSize: Ui.sp(page.bySize(15, 14, 14))
                        }
                    }
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: Ui.dp(8)
                        radius: height / 2
                        color: DesignTokens.withOpacity(page.tones.idle, 0.2)
                        Rectangle {
                            objectName: "grammarTestBar"
                            width: page.count > 0 ? parent.width * (page.index + 1) / page.count : 0
                            height: parent.height
                            radius: height / 2
                            color: page.accent
                        }
                    }
                }
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: questionText.implicitHeight + questionLabel.implicitHeight + Ui.dp(12) + 2 * Ui.dp(page.bySize(24, 20, 16))
                radius: Ui.dp(16)
                color: page.tones.card
                border { width: 1.5; color: page.accent }
                Text {
                    id: questionLabel
                    anchors { left: parent.left; top: parent.top; margins: Ui.dp(page.bySize(24, 20, 16)) }
                    text: "题目"
                    textFormat: Text.PlainText
                    color: page.accent
                    font.pixelSize: Ui.sp(14)
                    font.weight: Font.DemiBold
                }
                Text {
                    id: questionText
                    objectName: "grammarTestQuestion"
                    anchors { left: parent.left; right: parent.right; top: questionLabel.bottom
                              topMargin: Ui.dp(12); leftMargin: Ui.dp(page.bySize(24, 20, 16)); rightMargin: Ui.dp(page.bySize(24, 20, 16)) }
                    text: page.asking && page.question ? page.question.question : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    lineHeight: 1.4
                    color: page.tones.text
                    font.pixelSize: Ui.sp(page.bySize(20, 19, 18))
                    font.bold: true
                }
            }

            // A positioner, not the layout: a layout left holding a delegate
            // the Repeater let go of crashed when the page was popped.
            Column {
                Layout.fillWidth: true
                spacing: Ui.dp(page.bySize(12, 10, 10))
                Repeater {
                    model: page.options
                    AnswerOption {
                        id: option
                        required property int index
                        required property string modelData
                        objectName: "grammarOption-" + index
                        width: parent ? parent.width : 0
                        position: index
                        text: modelData
                        picked: page.answered && page.controller.selectedAnswerIndex === index
                        isAnswer: page.question !== null && page.question.correctIndex === index
                        judged: page.answered
                        rightColor: page.green
                        wrongColor: page.red
                        pickColor: page.accent
                        radius: Ui.dp(12)
                        faceColor: page.tones.card
                        disabledColor: DesignTokens.withOpacity(page.tones.idle, 0.08)
                        outlineColor: page.tones.outline
                        revealedFill: 0.05
                        revealedBorder: 0.5
                        minimumHeight: Ui.dp(56)
                        sidePadding: Ui.dp(14)
                        spacing: Ui.dp(12)
                        // Solid under a white letter, in both themes.
                        badgeSize: Ui.dp(page.bySize(34, 32, 30))
                        badgeRadius: Ui.dp(8)
                        badgeColor: DesignTokens.readable(DesignTokens.primary, FixedColors.white, 4.5)
                        letterColor: FixedColors.white
                        solidBadgeColor: DesignTokens.readable(option.look === "wrong" ? FixedColors.red47 : FixedColors.green52,
                                                               FixedColors.white, 4.5)
                        textSize: page.bySize(17, 16, 15)
                        textName: "grammarOptionText-" + index
                        textColor: page.tones.text
                        markedTextColor: option.tone
                        disabledTextColor: page.tones.textMuted
                        markName: "grammarOptionMark-" + index
                        markColor: option.tone
                        onChosen: page.controller.submitAnswer(index)
                    }
                }
            }

            Rectangle {
                id: feedbackPanel
                objectName: "grammarTestFeedback"
                visible: page.answered
                readonly property bool correct: page.controller !== null && page.controller.isCorrect
                readonly property color tone: correct ? page.green : page.red
                Layout.fillWidth: true
                implicitHeight: feedbackColumn.implicitHeight + 2 * Ui.dp(16)
                radius: Ui.dp(12)
                color: DesignTokens.withOpacity(tone, 0.1)
                border { width: 1.5; color: tone }
                ColumnLayout {
                    id: feedbackColumn
                    anchors { left: parent.left; right: parent.right; top: parent.top; margins: Ui.dp(16) }
                    spacing: Ui.dp(8)
                    RowLayout {
                        spacing: Ui.dp(8)
                        MaterialIcon {
                            name: feedbackPanel.correct ? "check_circle" : "cancel"
                            size: 22
                            color: feedbackPanel.tone
                        }
                        Text {
                            objectName: "grammarFeedbackTitle"
                            text: feedbackPanel.correct ? "回答正确！" : "回答错误"
                            textFormat: Text.PlainText
                            color: feedbackPanel.tone
                            font.pixelSize: Ui.sp(17)
                            font.bold: true
                        }
                    }
                    Text {
                        objectName: "grammarFeedbackAnswer"
                        visible: !feedbackPanel.correct
                        Layout.fillWidth: true
                        text: page.answered ? "正确答案：" + page.letter(page.question.correctIndex) + ". "
                                              + page.question.options[page.question.correctIndex] : ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: page.green
                        font.pixelSize: Ui.sp(15)
                        font.weight: Font.DemiBold
                    }
                    Text {
                        visible: explanation.text !== ""
                        text: "解释："
                        textFormat: Text.PlainText
                        color: page.tones.text
                        font.pixelSize: Ui.sp(15)
                        font.weight: Font.DemiBold
                    }
                    Text {
                        id: explanation
                        objectName: "grammarFeedbackExplanation"
                        visible: text !== ""
                        Layout.fillWidth: true
                        text: page.answered ? page.question.explanation : ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        lineHeight: 1.4
                        color: page.tones.text
                        font.pixelSize: Ui.sp(15)
                    }
                }
            }

            ActionButton {
                objectName: "grammarTestNext"
                visible: page.answered
                readonly property bool last: page.index >= page.count - 1
                label: last ? "查看结果" : "下一题"
                icon: last ? "assessment" : "arrow_forward"
                onTapped: page.controller.nextQuestion()
            }
        }
    }

    KeyScroller {
        id: scroller
        flickable: scroll
    }

    CentredView {
        id: result
        objectName: "grammarTestResult"
        visible: page.finished
        readonly property var score: page.controller ? page.controller.testScore : null
        readonly property string band: score ? score.band : "red"
        readonly property color tone: band === "green" ? page.green : band === "orange" ? page.orange : page.red
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: Ui.dp(page.bySize(140, 124, 110))
            implicitHeight: implicitWidth
            radius: width / 2
            color: DesignTokens.withOpacity(result.tone, 0.12)
            border { width: 3; color: result.tone }
            MaterialIcon {
                anchors.centerIn: parent
                name: result.band === "green" ? "emoji_events" : result.band === "orange" ? "thumb_up" : "sentiment_dissatisfied"
                size: page.bySize(64, 56, 50)
                color: result.tone
            }
        }
        Centred {
            objectName: "grammarResultPercent"
            text: (result.score ? result.score.percent : 0) + "%"
            color: result.tone
            font.pixelSize: Ui.sp(page.bySize(48, 44, 40))
            font.bold: true
        }
        Centred {
            objectName: "grammarResultGrade"
            text: result.score ? result.score.grade : ""
            color: page.tones.text
            font.pixelSize: Ui.sp(page.bySize(24, 22, 20))
            font.weight: Font.DemiBold
        }
        Centred {
            objectName: "grammarResultLine"
            text: "答对 " + (result.score ? result.score.right : 0) + " 题，共 " + page.count + " 题"
            color: page.tones.textMuted
            font.pixelSize: Ui.sp(16)
        }
        ActionButton {
            objectName: "grammarTestRestart"
            Layout.topMargin: Ui.dp(16)
            label: "重新测试"
            icon: "refresh"
            onTapped: page.start()
        }
        ActionButton {
            objectName: "grammarTestBack"
            outlined: true
            label: "返回详情"
            icon: "arrow_back"
            onTapped: Navigator.back()
        }
    }
}
