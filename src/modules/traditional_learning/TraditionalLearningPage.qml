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
            readonly property learningEmptyView info: page.controller.emptyState
            type: info.type
            title: info.title
            subtitle: info.subtitle
            icon: info.icon
            gradientColors: [DesignTokens.primary, DesignTokens.secondary]
            primaryButtonText: info.primaryButtonText !== "" ? info.primaryButtonText : null
            primaryButtonIcon: info.primaryButtonIcon !== "" ? info.primaryButtonIcon : null
            isReviewMode: false
            onReturn: () => page.controller.backAndSaveRecords()
            onAdjustTarget: info.adjustTarget ? () => Navigator.toNamed("/study-settings") : null
        }
    }

    Component {
        id: completionView
        ColumnLayout {
            id: completion
            // Taken once, when the view is built.
            readonly property learningCompletionFigures figures: page.controller.completionFigures()
            readonly property bool review: page.controller.reviewMode
            spacing: 0
            LearningAppBar {
                title: "学习完成"
                icon: "celebration"
                onLeadingPressed: page.controller.backAndSaveRecords()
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
                    onLearnAgain: completion.review ? null : () => page.controller.restartPractice(),
                    accuracy: completion.figures.accuracy,
                    onReviewAgain: completion.review ? () => page.controller.restartPractice() : null,
                    studyDuration: completion.figures.studyDurationMinutes * 60000,
                    totalWords: completion.figures.totalWords,
                    wrongCount: completion.figures.wrongCount,
                    onShare: () => page.controller.shareAchievement()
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
                onLeadingPressed: page.controller.backAndSaveRecords()
                actions: [
                    Button {
                        objectName: "skipSentenceButton"
                        text: "跳过"
                        flat: true
                        onClicked: page.controller.skipSentenceReconstruction()
                    }
                ]
            }
            Item {
                id: exerciseArea
                Layout.fillWidth: true
                Layout.fillHeight: true
                // A sentenceReconstructionData, or null.
                readonly property var exercise: page.controller.sentenceData
                SentenceReconstructionWidget {
                    id: exerciseView
                    anchors.fill: parent
                    visible: exerciseArea.exercise !== null
                    onCompleted: result => page.controller.onSentenceReconstructionCompleted(result)
                    onPlayAudio: () => page.controller.playSentenceAudio()
                }
                Binding {
                    target: exerciseView
                    property: "sentenceData"
                    value: exerciseArea.exercise
                    when: exerciseArea.exercise !== null
                }
                Text {
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    visible: exerciseArea.exercise === null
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
