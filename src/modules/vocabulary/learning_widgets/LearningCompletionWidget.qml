import QtQuick
import Queyan.Design

// Stand-in until the shared completion screen lands: its record, the title.
Item {
    id: root

    // The run's record: totalWords, correctCount, wrongCount, accuracy,
    // studyDuration (minutes), isReviewMode and the callbacks onFinish,
    // onShare, onReviewAgain, onLearnAgain (null when absent), onAdjustTarget.
    property var completionData: null

    objectName: "learningCompletionWidget"

    Text {
        anchors.centerIn: parent
        text: root.completionData && root.completionData.isReviewMode ? "复习完成！" : "学习完成！"
        font.pixelSize: Ui.sp(24)
        font.bold: true
        color: AppColor.themeTextColor
    }
}
