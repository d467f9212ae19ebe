import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.ListeningTraining

// The dictation, pushed over the start page: the progress, the question,
// the answer (typed or from letters) and the actions, all the controller's.
// Leaving is always asked first. After an answer the actions scroll into
// view, and a wrong one brings the wrong-answer sheet (`ListeningPageState`).
Page {
    id: page

    readonly property ListeningTrainingController controller: Registry.find("ListeningTrainingController")
    readonly property bool dark: ThemeService.isDarkMode
    readonly property listeningTrainingLayout layout: ListeningLayouts.training(page.width, page.Window.width,
                                                                               page.Window.height)
    readonly property var alive: ({ value: true })
    // The scroll view that holds the action buttons, and the buttons, while laid out.
    property Flickable actionScroll: null
    property Item actionButtons: null

    objectName: "listeningTrainingPage"
    background: AppBackground {}
    RoutePage.canPop: false
    RoutePage.onPopRefused: page.askToLeave()
    Component.onDestruction: {
        alive.value = false
        if (controller)
            controller.stopAudio()
    }

    ListeningPageState {
        id: state
        controller: page.controller
        shown: page.StackView.status === StackView.Active
        onScrollDue: page.scrollToActions()
        onSheetDue: page.openSheet()
    }

    function askToLeave() {
        state.cancelSheet()
        const alive = page.alive
        Navigator.showDialog("qrc:/qt/qml/Queyan/Widgets/ConfirmDialog.qml",
                             { title: "确认退出", content: "确定要退出当前训练吗？训练进度将会丢失。",
                               confirmLabel: "确认退出" },
                             { barrierDismissible: true }).then(ok => {
            if (ok !== true || !alive.value)
                return
            page.controller.stopAudio()
            Navigator.back()
        })
    }
    function leave() {
        Navigator.back()
    }
    function openSheet() {
        const question = page.controller.currentQuestion
        if (!question) {
            state.sheetClosed()
            return
        }
        const alive = page.alive
        Navigator.showBottomSheet(Qt.resolvedUrl("ErrorAnswerBottomSheet.qml"),
                                  { answer: page.controller.currentAnswer, text: question.text,
                                    translation: question.translation ? question.translation : "" },
                                  { fitContent: true, heightFraction: 0.85 }).then(choice => {
            if (!alive.value)
                return
            state.sheetClosed()
            if (choice === "retry")
                page.controller.retryAnswer()
            else if (choice === "next")
                page.controller.nextQuestion()
        })
    }
    function scrollToActions() {
        const view = page.actionScroll
        const target = page.actionButtons
        if (!view || !target || target.height <= 0)
            return
        const top = target.mapToItem(view.contentItem, 0, 0).y
        const to = state.scrollTarget(top, target.height, view.height, view.contentHeight)
        if (!Navigator.animated) {
            view.contentY = to
            return
        }
        scrollAnimation.to = to
        scrollAnimation.target = view
        scrollAnimation.restart()
    }

    NumberAnimation {
        id: scrollAnimation
        property: "contentY"
        duration: 300
        easing.type: Easing.InOutQuad
    }

    header: UnifiedAppBar {
        title: "听力训练"
        onLeadingPressed: page.askToLeave()
        actions: [
            UnifiedAppBarButton {
                objectName: "listeningStudySettings"
                icon: "settings"
                tooltip: "学习设置"
                onPressed: Navigator.toNamed("/study-settings")
            },
            UnifiedAppBarButton {
                objectName: "listeningInputMode"
                icon: page.controller && page.controller.view.isSelectionMode ? "keyboard" : "grid_view"
                tooltip: page.controller && page.controller.view.isSelectionMode ? "切换到键盘输入" : "切换到选择模式"
                onPressed: page.controller.toggleInputMode()
            }
        ]
    }

    Loader {
        objectName: "listeningTrainingBody"
        anchors.fill: parent
        sourceComponent: !page.controller || page.controller.isLoading ? loadingView
                                                                      : !page.controller.view.isTraining ? endedView
                                                                                                    : page.layout.twoPane ? twoPaneView : columnView
    }

    Component {
        id: loadingView
        PageLoading {
            message: page.controller ? page.controller.loadingMessage : ""
        }
    }

    Component {
        id: endedView
        Item {
            objectName: "listeningEnded"
            ColumnLayout {
                anchors.centerIn: parent
                spacing: Ui.dp(12)
                MaterialIcon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "info_outline"
                    size: 56
                    color: AppColor.themeSecondaryTextColor
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: "训练会话已结束"
                    textFormat: Text.PlainText
                    color: AppColor.themeTextColor
                    font.pixelSize: Ui.sp(18)
                    font.bold: true
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: "请返回重新开始训练"
                    textFormat: Text.PlainText
                    color: AppColor.themeSecondaryTextColor
                    font.pixelSize: Ui.sp(14)
                }
                DialogButton {
                    objectName: "listeningEndedBack"
                    Layout.alignment: Qt.AlignHCenter
                    text: "返回"
                    filled: true
                    focus: true
                    onTapped: page.leave()
                }
            }
        }
    }

    // The answer input of the current mode, then the actions. Inline
    // components see none of the page's ids: it is handed the controller.
    component AnswerPart: ColumnLayout {
        id: answerPart
        required property ListeningTrainingController controller
        property bool dark
        readonly property Item actions: actionButtons
        spacing: Ui.dp(16)
        Loader {
            Layout.fillWidth: true
            sourceComponent: answerPart.controller.view.isSelectionMode ? letterInput : keyboardInput
            Component {
                id: keyboardInput
                AnswerInputCard { controller: answerPart.controller; dark: answerPart.dark }
            }
            Component {
                id: letterInput
                LetterSelectionInput { controller: answerPart.controller; dark: answerPart.dark }
            }
        }
        ActionButtons {
            id: actionButtons
            Layout.fillWidth: true
            controller: answerPart.controller
            dark: answerPart.dark
        }
    }

    Component {
        id: columnView
        Flickable {
            id: column
            objectName: "listeningTrainingColumn"
            contentHeight: Math.max(columnContent.implicitHeight + Ui.dp(32), height > 0 ? height : 600)
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}
            Component.onCompleted: page.actionScroll = column
            Component.onDestruction: if (page.actionScroll === column) page.actionScroll = null
            // A control that takes the keyboard focus scrolls into view.
            KeyScroller { flickable: column }

            ColumnLayout {
                id: columnContent
                objectName: "listeningTrainingColumnContent"
                width: Math.min(column.width - Ui.dp(32), page.layout.maxWidth)
                x: (column.width - width) / 2
                y: Ui.dp(16)
                spacing: Ui.dp(16)
                CompactProgressBar { Layout.fillWidth: true; controller: page.controller; dark: page.dark }
                QuestionCard { Layout.fillWidth: true; controller: page.controller; dark: page.dark }
                AnswerPart {
                    id: columnAnswer
                    Layout.fillWidth: true
                    controller: page.controller
                    dark: page.dark
                    Component.onCompleted: page.actionButtons = columnAnswer.actions
                    Component.onDestruction: if (page.actionButtons === columnAnswer.actions) page.actionButtons = null
                }
            }
        }
    }

    Component {
        id: twoPaneView
        RowLayout {
            objectName: "listeningTrainingTwoPane"
            spacing: 0
            Flickable {
                id: left
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                contentHeight: leftContent.implicitHeight + Ui.dp(32)
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                ScrollBar.vertical: ScrollBar {}
                ColumnLayout {
                    id: leftContent
                    x: Ui.dp(16)
                    y: Ui.dp(16)
                    width: left.width - Ui.dp(32)
                    spacing: Ui.dp(16)
                    CompactProgressBar { Layout.fillWidth: true; controller: page.controller; dark: page.dark }
                    QuestionCard { Layout.fillWidth: true; controller: page.controller; dark: page.dark }
                }
            }
            Rectangle {
                Layout.fillHeight: true
                implicitWidth: 1
                color: DesignTokens.getThemeBorderColor(page.dark)
            }
            Flickable {
                id: right
                objectName: "listeningTrainingRight"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 1
                contentHeight: rightContent.implicitHeight + Ui.dp(32)
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                ScrollBar.vertical: ScrollBar {}
                Component.onCompleted: page.actionScroll = right
                Component.onDestruction: if (page.actionScroll === right) page.actionScroll = null
                KeyScroller { flickable: right }
                AnswerPart {
                    id: rightContent
                    x: Ui.dp(16)
                    y: Ui.dp(16)
                    width: right.width - Ui.dp(32)
                    controller: page.controller
                    dark: page.dark
                    Component.onCompleted: page.actionButtons = rightContent.actions
                    Component.onDestruction: if (page.actionButtons === rightContent.actions) page.actionButtons = null
                }
            }
        }
    }
}
