import QtQuick
import QtQuick.Controls
import Queyan.Design
import Queyan.Vocabulary
import Queyan.Domain.Learning

// The completion screen: a new-word run with every action (narrow) and a
// long review run without share or repeat (wide).
Window {
    width: 1280; height: 860
    color: ThemeService.isDarkMode ? "#16161E" : "#F3F1FA"

    Row {
        anchors.fill: parent
        LearningCompletionWidget {
            width: 480; height: parent.height
            completionData: LearningCompletionData.create({
                totalWords: 12, correctCount: 10, wrongCount: 2, accuracy: 83.3, studyDuration: 240000,
                isReviewMode: false, onFinish: () => {}, onShare: () => {}, onLearnAgain: () => {},
                onReviewAgain: () => {}, onAdjustTarget: () => {} })
        }
        Rectangle { width: 1; height: parent.height; color: "#888888" }
        LearningCompletionWidget {
            width: 799; height: parent.height
            completionData: LearningCompletionData.create({
                totalWords: 30, correctCount: 27, wrongCount: 3, accuracy: 90, studyDuration: 600000,
                isReviewMode: true, onFinish: () => {}, onAdjustTarget: () => {} })
        }
    }
}
