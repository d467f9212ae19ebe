import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.TraditionalLearning
import Queyan.Domain.Learning

// "/traditionalLearning": one of the session's views at a time, as the
// controller's `view` says; each view brings its own app bar.
Page {
    id: page

    readonly property TraditionalLearningController controller: Registry.find("TraditionalLearningController")
    readonly property string view: controller ? controller.view : "loading"

    objectName: "traditionalLearningPage"
    background: AppBackground {}

    Loader {
        id: body
        objectName: "traditionalLearningView"
        anchors.fill: parent
        sourceComponent: {
            switch (page.view) {
            case "loading": return loadingView
            case "empty": return emptyView
            case "completion": return completionView
            case "preparing": return preparingView
            case "sentence": return sentenceView
            case "result": return resultView
            default: return questionView
            }
        }
    }

    Component {
        id: loadingView
        PageLoading { objectName: "learningLoading"; message: "正在加载学习内容..." }
    }
    Component {
        id: preparingView
        PageLoading { objectName: "learningPreparing"; message: "正在准备题目..." }
    }

    Component {
        id: emptyView
        LearningEmptyState {
            readonly property var info: page.controller.emptyState
            type: info.type
            title: info.title
            subtitle: info.subtitle
            icon: info.icon
            gradientColors: [DesignTokens.primary, DesignTokens.secondary]
            primaryButtonText: info.primaryButtonText !== undefined ? info.primaryButtonText : null
            primaryButtonIcon: info.primaryButtonIcon !== undefined ? info.primaryButtonIcon : null
            isReviewMode: false
            onReturn: () => page.controller.leave()
            onAdjustTarget: info.adjustTarget ? () => Navigator.toNamed("/study-settings") : null
        }
    }

    Component {
        id: completionView
        ColumnLayout {
            id: completion
            // Taken once, when the view is built.
            readonly property var figures: page.controller.completionFigures()
            readonly property bool review: page.controller.reviewMode
            spacing: 0
            LearningAppBar {
                title: "学习完成"
                icon: "celebration"
                onLeadingPressed: page.controller.leave()
            }
            LearningCompletionWidget {
                objectName: "learningCompletion"
                Layout.fillWidth: true
                Layout.fillHeight: true
                completionData: LearningCompletionData.create({
                    correctCount: completion.figures.correctCount,
                    isReviewMode: completion.review,
                    onAdjustTarget: () => Navigator.toNamed("/study-settings"),
                    onFinish: () => page.controller.finishFromCompletion(),
                    onLearnAgain: completion.review ? null : () => page.controller.learnAgain(),
                    accuracy: completion.figures.accuracy,
                    onReviewAgain: completion.review ? () => page.controller.learnAgain() : null,
                    studyDuration: completion.figures.studyDurationMinutes * 60000,
                    totalWords: completion.figures.totalWords,
                    wrongCount: completion.figures.wrongCount,
                    onShare: () => page.controller.shareFromCompletion()
                })
            }
        }
    }

    Component {
        id: sentenceView
        ColumnLayout {
            spacing: 0
            LearningAppBar {
                title: "句子练习"
                icon: "reorder"
                onLeadingPressed: page.controller.leave()
                actions: [
                    Button {
                        objectName: "skipSentenceButton"
                        text: "跳过"
                        flat: true
                        onClicked: page.controller.skipSentence()
                    }
                ]
            }
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true
                readonly property var exercise: page.controller.sentenceData
                SentenceReconstructionWidget {
                    anchors.fill: parent
                    visible: parent.exercise !== null
                    sentenceData: parent.exercise !== null ? parent.exercise : ({})
                    onCompleted: result => page.controller.sentenceCompleted(result.isCorrect, result.timeSpentSeconds)
                    onPlayAudio: () => page.controller.speakSentence()
                }
                Text {
                    anchors.centerIn: parent
                    visible: parent.exercise === null
                    text: "数据加载失败"
                    font.pixelSize: Ui.sp(16)
                    color: AppColor.themeTextColor
                }
            }
        }
    }

    Component {
        id: resultView
        ResultPage { controller: page.controller }
    }
    Component {
        id: questionView
        QuestionPage { controller: page.controller }
    }
}
