import QtQuick
import QtQuick.Layouts
import Queyan.Design
import Queyan.Widgets
import Queyan.Help

// The user's feedback as both feedback pages show it: "加载中..." while the
// list loads, the empty state when there is none, else one card each.
ColumnLayout {
    id: list

    required property FeedbackController controller
    property bool progress: false

    readonly property bool loading: controller !== null && controller.isLoadingFeedbacks
    readonly property int count: controller ? controller.feedbacks.count : 0

    signal emptyButtonTapped()

    objectName: "feedbackRecordList"
    spacing: Ui.dp(12)

    LoadingAnimation {
        objectName: "feedbackListLoading"
        Layout.alignment: Qt.AlignHCenter
        Layout.margins: list.progress ? Ui.dp(24) : 0
        visible: list.loading
        type: LoadingType.Gif
        size: LoadingSize.Medium
        text: "加载中..."
    }

    FeedbackEmptyState {
        Layout.fillWidth: true
        visible: !list.loading && list.count === 0
        icon: list.progress ? "timeline" : "feedback"
        badge: list.progress ? "trending_up" : "star"
        showButton: list.progress
        onButtonTapped: list.emptyButtonTapped()
    }

    Repeater {
        model: !list.loading && list.controller ? list.controller.feedbacks : null
        delegate: FeedbackRecordCard {
            required property var modelData
            Layout.fillWidth: true
            entry: modelData
            progress: list.progress
            statusTone: list.controller.getStatusColor(modelData.status)
            createdText: list.controller.formatDateTime(modelData.createdAt)
        }
    }
}
