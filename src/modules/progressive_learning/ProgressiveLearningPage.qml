import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Learning
import Queyan.ProgressiveLearning

// "/progressive-learning/:vocabularyBookId": the session's loading view,
// empty state, completed view or current stage, all read from the
// controller. Esc and the mouse back button ask before leaving mid-session;
// the app bar's arrow closes at once.
//
// Each stage has its slot in `stageViews`, by the controller's stage; a
// stage view is a component whose root takes the controller.
Page {
    id: page

    readonly property ProgressiveLearningController controller: Registry.find("ProgressiveLearningController")
    readonly property string body: controller ? controller.view.body : "loading"
    readonly property int stage: controller ? controller.stage : 0
    // Outlives the page, so a dialog answered after it closed touches nothing.
    readonly property var alive: ({ value: true })
    readonly property var stageViews: [
        wordDetailView,      // wordDetail
        listeningView,       // listening
        multipleChoiceView,  // multipleChoice
        reviewView,          // reviewWrong
        spellingView,        // spelling
        reviewView,          // reviewSpellingWrong
        sentenceFillView,    // sentenceFill
        matchingView,        // matching
        completedView        // completed
    ]

    objectName: "progressiveLearningPage"
    background: AppBackground {}
    RoutePage.canPop: false
    RoutePage.onPopRefused: page.askToLeave()
    Component.onDestruction: alive.value = false

    function close() {
        if (Navigator.canPop())
            Navigator.back()
    }
    function askToLeave() {
        if (!controller || controller.view.isCompleted) {
            Navigator.back()
            return
        }
        const alive = page.alive
        Navigator.showDialog(Qt.resolvedUrl("ProgressiveExitDialog.qml"), {},
                             { barrierDismissible: true, ownBackground: true }).then(answer => {
            if (answer === true && alive.value)
                Navigator.back()
        })
    }

    Item {
        anchors.fill: parent

        UnifiedAppBar {
            id: appBar
            objectName: "progressiveAppBar"
            anchors { left: parent.left; right: parent.right; top: parent.top }
            title: page.controller ? page.controller.view.stageInfo.title : ""
            onLeadingPressed: Navigator.back()
            actions: [
                LearningBarActions {
                    chipName: "groupChip"
                    chipText: page.controller ? page.controller.view.groupChip : ""
                    onSlashRequested: page.controller.requestSlash()
                    onFeedbackRequested: page.controller.openFeedback()
                }
            ]
        }

        // The empty states replace the body only; the header stays.
        Loader {
            id: bodyLoader
            objectName: "progressiveBody"
            anchors { left: parent.left; right: parent.right; top: appBar.bottom; bottom: parent.bottom }
            sourceComponent: {
                switch (page.body) {
                case "loading": return loadingView
                case "empty": return emptyView
                case "completed": return completedView
                case "done": return doneView
                default: return stageLayout
                }
            }
        }
    }

    Component {
        id: loadingView
        PageLoading { objectName: "progressiveLoading"; message: "正在加载学习内容..." }
    }

    Component {
        id: emptyView
        LearningEmptyState {
            readonly property learningEmptyView info: page.controller.view.emptyState
            type: info.type
            title: info.title
            subtitle: info.subtitle
            icon: info.icon
            gradientColors: [DesignTokens.primary, DesignTokens.secondary]
            primaryButtonText: info.primaryButtonText !== "" ? info.primaryButtonText : null
            primaryButtonIcon: info.primaryButtonIcon !== "" ? info.primaryButtonIcon : null
            isReviewMode: page.controller.isReviewMode
            onReturn: () => page.close()
            onAdjustTarget: info.adjustTarget ? () => Navigator.toNamed("/study-settings") : null
        }
    }

    Component {
        id: doneView
        Item {
            Text {
                objectName: "goalDoneText"
                anchors.centerIn: parent
                text: "今日学习目标已完成"
                textFormat: Text.PlainText
                color: AppColor.themeTextColor
                font.pixelSize: Ui.sp(18)
            }
        }
    }

    Component {
        id: completedView
        LearningCompletionWidget {
            id: completion
            // Taken once, when the view is built.
            readonly property learningCompletionFigures figures: page.controller.completionFigures()
            readonly property bool review: page.controller.isReviewMode
            objectName: "learningCompletion"
            completionData: LearningCompletionData.create({
                correctCount: figures.correctCount,
                isReviewMode: review,
                onAdjustTarget: () => Navigator.toNamed("/study-settings"),
                onFinish: () => Navigator.back(),
                onLearnAgain: review ? null : () => page.controller.restartFromCompletion(),
                accuracy: figures.accuracy,
                onReviewAgain: review ? () => page.controller.restartFromCompletion() : null,
                studyDuration: figures.studyDurationMinutes * 60000,
                totalWords: figures.totalWords,
                wrongCount: figures.wrongCount,
                onShare: () => LearningShareService.shareAchievement(completion.completionData)
            })
        }
    }

    Component {
        id: wordDetailView
        WordDetailStage { controller: page.controller }
    }
    Component {
        id: multipleChoiceView
        MultipleChoiceStage { controller: page.controller }
    }
    Component {
        id: listeningView
        ListeningStage { controller: page.controller }
    }
    Component {
        id: spellingView
        SpellingStage { controller: page.controller }
    }
    Component {
        id: sentenceFillView
        SentenceFillStage { controller: page.controller }
    }
    Component {
        id: matchingView
        MatchingStage { controller: page.controller }
    }

    // Each word of a review stage, and a switch between the two, fades and
    // scales in as a new card.
    Component {
        id: reviewView
        Item {
            id: reviewSwitch
            readonly property string key: page.controller.view.reviewKey
            onKeyChanged: {
                card.active = false
                card.active = true
                enter.restart()
            }
            Loader {
                id: card
                anchors.fill: parent
                transformOrigin: Item.Center
                sourceComponent: ReviewWrongStage { controller: page.controller }
            }
            ParallelAnimation {
                id: enter
                NumberAnimation { target: card; property: "opacity"; from: 0; to: 1; duration: 300; easing.type: Easing.OutCubic }
                NumberAnimation { target: card; property: "scale"; from: 0.95; to: 1; duration: 300; easing.type: Easing.OutCubic }
            }
        }
    }

    Component {
        id: stageLayout
        Item {
            id: layoutRoot
            readonly property progressivePageLayout layout: ProgressivePage.layout(width, height)

            Item {
                id: area
                objectName: "progressiveContentArea"
                readonly property real inset: Ui.dp(layoutRoot.layout.inset)
                width: layoutRoot.layout.wide ? Math.min(layoutRoot.width, Ui.dp(layoutRoot.layout.maxWidth)) : layoutRoot.width
                height: layoutRoot.height
                x: (layoutRoot.width - width) / 2

                ProgressiveSideCards {
                    objectName: "progressiveSideColumn"
                    visible: layoutRoot.layout.wide
                    controller: page.controller
                    x: area.inset
                    y: area.inset
                    width: Ui.dp(layoutRoot.layout.sideWidth)
                }

                Item {
                    id: stageArea
                    objectName: "progressiveStageArea"
                    x: layoutRoot.layout.wide ? area.inset + Ui.dp(layoutRoot.layout.sideWidth) + Ui.dp(24) : 0
                    y: layoutRoot.layout.wide ? area.inset : 0
                    width: layoutRoot.layout.wide ? area.width - x - area.inset : area.width
                    height: layoutRoot.layout.wide ? area.height - 2 * area.inset : area.height

                    // On the stage view's parent: it sees the drags the view's
                    // buttons and scrolling leave, and takes over once one turns sideways.
                    SwipeArea {
                        objectName: "progressiveSwipe"
                        enabled: page.controller.view.swipeEnabled
                        onSwiped: velocity => page.controller.swipe(velocity)
                    }
                    Loader {
                        objectName: "progressiveStage"
                        anchors.fill: parent
                        sourceComponent: page.stageViews[page.stage] ?? null
                    }
                }
            }
        }
    }
}
