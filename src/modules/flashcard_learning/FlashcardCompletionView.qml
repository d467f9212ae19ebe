import QtQuick
import Queyan.Framework
import Queyan.Design
import Queyan.Domain.Learning
import Queyan.FlashcardLearning

// The finished session: the shared completion screen with the run's own
// figures (two minutes a card, however long it took), to leave, to go
// through the same cards again as practice, to adjust the goal or to share.
LearningCompletionWidget {
    id: completion

    required property FlashcardController controller
    // Taken once, when the view is built.
    readonly property learningCompletionFigures figures: controller.completionFigures()
    readonly property bool review: controller.isReviewMode

    objectName: "learningCompletion"
    completionData: LearningCompletionData.create({
        correctCount: figures.correctCount,
        totalWords: figures.totalWords,
        wrongCount: figures.wrongCount,
        accuracy: figures.accuracy,
        studyDuration: figures.studyDurationMinutes * 60000,
        isReviewMode: review,
        onFinish: () => Navigator.back(),
        onReviewAgain: review ? () => completion.controller.restartPractice() : null,
        onLearnAgain: review ? null : () => completion.controller.restartPractice(),
        onAdjustTarget: () => Navigator.toNamed("/study-settings"),
        onShare: () => LearningShareService.shareAchievement(completion.completionData)
    })
}
