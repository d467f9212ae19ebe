import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.TraditionalLearning
import Queyan.Domain.Learning

// The question view of the four-choice page: the slash and report buttons
// and the progress chip above the question card.
ColumnLayout {
    id: view

    required property TraditionalLearningController controller
    readonly property var question: controller.question

    objectName: "questionPage"
    spacing: 0

    LearningAppBar {
        title: "传统学习"
        icon: "school"
        onLeadingPressed: view.controller.backAndSaveRecords()
        actions: [
            LearningBarActions {
                feedbackName: "reportButton"
                chipName: "progressChip"
                chipText: view.controller.progressText
                onSlashRequested: view.controller.slashCurrentWord()
                onFeedbackRequested: view.controller.reportQuestion()
            }
        ]
    }

    TraditionalLearningWidget {
        Layout.fillWidth: true
        Layout.fillHeight: true
        visible: view.question !== null
        prompt: view.question ? view.question.prompt : ""
        word: view.question ? view.question.word : ""
        language: view.question ? view.question.language : "ru"
        options: view.question ? view.question.options : []
        pronunciation: view.question ? view.controller.wordDetails(view.question.word).pronunciation : null
        selectedIndex: view.controller.selectedIndex
        canGoBack: view.controller.canGoBack
        onOptionSelected: index => view.controller.selectAnswer(index)
        onPrevious: view.controller.previousQuestion()
        onPlayAudio: view.controller.playAudio()
        onCheckAnswer: view.controller.checkAnswer()
    }
}
