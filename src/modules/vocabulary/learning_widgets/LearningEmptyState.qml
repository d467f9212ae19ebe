import QtQuick
import Queyan.Design

// Stand-in until the shared empty state lands: its inputs, the title.
Item {
    id: root

    // "completed", "noContent" or "noReview".
    property string type: "noContent"
    property bool isReviewMode: false
    property var onReturn: null
    property var title: null
    property var subtitle: null
    property var icon: null
    property var gradientColors: null
    property var primaryButtonText: null
    property var primaryButtonIcon: null
    property var onAdjustTarget: null

    objectName: "learningEmptyState"

    Text {
        objectName: "learningEmptyTitle"
        anchors.centerIn: parent
        text: root.title !== null ? root.title : ""
        font.pixelSize: Ui.sp(24)
        font.bold: true
        color: AppColor.themeTextColor
    }
}
