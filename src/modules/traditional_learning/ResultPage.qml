import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Queyan.Framework
import Queyan.Design
import Queyan.Widgets
import Queyan.TraditionalLearning
import Queyan.Domain.Learning

// The result view of the four-choice page: the answer's result with the
// word's details, the mode and progress chips in the app bar.
ColumnLayout {
    id: view

    required property TraditionalLearningController controller
    readonly property var question: controller.question
    // Repaired when the view opens, so both are there; -1 and 0 otherwise.
    readonly property int selected: controller.selectedIndex !== null ? controller.selectedIndex : -1
    readonly property int correct: controller.correctIndex !== null ? controller.correctIndex : 0
    readonly property bool isCorrect: selected >= 0 && selected === correct
    readonly property var options: question ? question.options : []
    readonly property string meaning: correct >= 0 && correct < options.length ? options[correct].text : ""
    readonly property string word: question ? question.word : ""
    readonly property learningWordDetails details: controller.wordDetails(word)
    readonly property bool review: controller.reviewMode

    objectName: "resultPage"
    spacing: 0

    Component.onCompleted: controller.resultViewShown()

    LearningAppBar {
        title: "学习结果"
        icon: "school"
        onLeadingPressed: view.controller.backAndSaveRecords()
        actions: [
            LearningBarActions {
                slashShown: false
                feedbackName: "reportButton"
                modeText: view.review ? "复习模式" : "新学模式"
                modeAccent: view.review
                chipName: "progressChip"
                chipText: view.controller.progressText
                onFeedbackRequested: view.controller.reportResult()
            }
        ]
    }

    LearningResultWidget {
        Layout.fillWidth: true
        Layout.fillHeight: true
        word: view.word
        language: view.question ? view.question.language : "ru"
        translation: view.meaning
        pronunciation: view.details.pronunciation
        partOfSpeech: view.details.partOfSpeech
        explanation: view.details.explanation
        exampleSentence: view.details.exampleSentence
        exampleTranslation: view.details.exampleTranslation
        isCorrect: view.isCorrect
        busy: view.controller.savingRecords
        wordId: view.controller.currentWordId
        onNext: view.controller.handleNextFromResult()
        onPlayAudio: view.controller.playAudio()
        onPlayExampleAudio: view.controller.playExampleAudio()
        favoriteButton: Component {
            FavoriteWordButton {
                wordId: view.controller.currentWordId !== null ? view.controller.currentWordId
                                                               : view.controller.getCurrentWordId()
                word: view.meaning
                source: "传统学习"
                size: 36
            }
        }
    }
}
