import QtQuick
import QtQuick.Controls
import Queyan.Design
import Queyan.Vocabulary
import Queyan.Domain.Learning

// The learning modes' empty page in its three kinds, side by side.
Window {
    width: 1280; height: 820
    color: ThemeService.isDarkMode ? "#16161E" : "#F3F1FA"

    Row {
        anchors.fill: parent
        spacing: 1
        LearningEmptyState { width: 426; height: parent.height; type: "completed"; onReturn: () => {}; onAdjustTarget: () => {} }
        LearningEmptyState { width: 426; height: parent.height; type: "noContent"; onReturn: () => {} }
        LearningEmptyState { width: 426; height: parent.height; type: "noReview"; onReturn: () => {}; onAdjustTarget: () => {} }
    }
}
