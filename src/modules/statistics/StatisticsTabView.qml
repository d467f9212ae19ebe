import QtQuick
import QtQuick.Controls
import Queyan.Platform
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Statistics
import Queyan.Statistics

// The statistics tab: the loading page, the error view with "重试", the
// empty view, or the cards: one column below 600 wide, else two columns
// (3 : 2) at most 1200 wide (1400 on a desktop). Pulling the cards down, or
// F5, reloads the statistics. The cards below the fold are built right
// after the tab's first frame on screen, which comes sooner without them.
Item {
    id: view

    required property LearningStatisticsController controller
    // What the glass cards blur: the page's background.
    property Item backdrop: null
    readonly property alias scroller: keys

    // "loading", "error", "empty" or "cards".
    readonly property string shown: controller.isLoading ? "loading"
                                    : controller.hasError ? "error"
                                    : !controller.hasStatistics ? "empty" : "cards"
    readonly property bool large: ScreenUtils.isLargeScreen
    readonly property bool desktop: ScreenUtils.isDesktop

    objectName: "statisticsTabView"

    PageLoading {
        objectName: "statisticsLoading"
        visible: view.shown === "loading"
        message: "正在加载学习统计..."
    }

    Column {
        objectName: "statisticsError"
        anchors.centerIn: parent
        width: Math.min(parent.width - Ui.dp(48), Ui.dp(420))
        visible: view.shown === "error"
        spacing: Ui.dp(16)

        MaterialIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "error_outline"
            size: 64
            color: DesignTokens.tones.loadError
        }
        Text {
            objectName: "statisticsErrorMessage"
            width: parent.width
            text: view.controller.errorMessage
            textFormat: Text.PlainText
            color: AppColor.themeTextColor
            font.pixelSize: Ui.sp(15)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Button {
            objectName: "statisticsRetry"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "重试"
            highlighted: true
            onClicked: view.controller.retry()
        }
    }

    Column {
        objectName: "statisticsEmpty"
        anchors.centerIn: parent
        visible: view.shown === "empty"
        spacing: Ui.dp(12)

        MaterialIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "assessment"
            size: 64
            color: AppColor.themeSecondaryTextColor
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "暂无学习数据"
            textFormat: Text.PlainText
            color: AppColor.themeSecondaryTextColor
            font.pixelSize: Ui.sp(16)
        }
    }

    Flickable {
        id: scroll
        objectName: "statisticsScroll"
        anchors.fill: parent
        visible: view.shown === "cards"
        clip: true
        // Scrolls, and so pulls, even when the cards are shorter than the view.
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragOverBounds
        contentWidth: width
        contentHeight: cards.height + Ui.dp(32)
        ScrollBar.vertical: ScrollBar {}

        Loader {
            id: cards
            objectName: "statisticsCards"
            y: Ui.dp(16)
            width: scroll.width
            // Built with the first figures, kept through reloads.
            active: view.controller.hasStatistics
            sourceComponent: view.large ? tabletLayout : phoneLayout
        }
    }

    PullToRefresh {
        flickable: scroll
        enabled: view.shown === "cards"
        busy: view.controller.isLoading
        action: () => view.controller.refresh()
    }

    KeyScroller {
        id: keys
        flickable: scroll
    }

    Component {
        id: phoneLayout

        Column {
            objectName: "statisticsPhoneLayout"
            width: parent ? parent.width : 0
            spacing: Ui.dp(16)

            StatisticsCoreCard { width: parent.width; controller: view.controller; backdrop: view.backdrop }
            StatisticsTodayCard { width: parent.width; controller: view.controller; backdrop: view.backdrop }
            StatisticsAchievementCard { width: parent.width; controller: view.controller; backdrop: view.backdrop }
            LaterLoader { width: parent.width; sourceComponent: Component { StatisticsMilestoneCard { controller: view.controller; backdrop: view.backdrop } } }
            LaterLoader { width: parent.width; sourceComponent: Component { StatisticsMyAudioCard { backdrop: view.backdrop } } }
            LaterLoader { width: parent.width; sourceComponent: Component { StatisticsSevenDayCard { controller: view.controller; backdrop: view.backdrop } } }
            LaterLoader { width: parent.width; sourceComponent: Component { StatisticsMemoryCurveCard { controller: view.controller; backdrop: view.backdrop } } }
            LaterLoader { width: parent.width; sourceComponent: Component { StatisticsTimeSlotCard { controller: view.controller; backdrop: view.backdrop } } }
            LaterLoader { width: parent.width; sourceComponent: Component { StatisticsCalendarCard { controller: view.controller; backdrop: view.backdrop } } }
        }
    }

    Component {
        id: tabletLayout

        Item {
            id: columns
            readonly property real gap: view.desktop ? Ui.dp(32) : Ui.dp(24)
            readonly property real span: Math.min(parent ? parent.width : 0, view.desktop ? Ui.dp(1400) : Ui.dp(1200))
            readonly property real part: (span - gap) / 5

            objectName: "statisticsTabletLayout"
            width: parent ? parent.width : 0
            height: Math.max(left.height, right.height)

            Column {
                id: left
                objectName: "statisticsLeftColumn"
                x: (columns.width - columns.span) / 2
                width: 3 * columns.part
                spacing: columns.gap

                StatisticsCoreCard { width: parent.width; controller: view.controller; backdrop: view.backdrop }
                StatisticsSevenDayCard { width: parent.width; controller: view.controller; backdrop: view.backdrop }
                LaterLoader { width: parent.width; sourceComponent: Component { StatisticsMemoryCurveCard { controller: view.controller; backdrop: view.backdrop } } }
                LaterLoader { width: parent.width; sourceComponent: Component { StatisticsTimeSlotCard { controller: view.controller; backdrop: view.backdrop } } }
            }
            Column {
                id: right
                objectName: "statisticsRightColumn"
                x: left.x + left.width + columns.gap
                width: 2 * columns.part
                spacing: columns.gap

                StatisticsTodayCard { width: parent.width; controller: view.controller; backdrop: view.backdrop }
                StatisticsAchievementCard { width: parent.width; controller: view.controller; backdrop: view.backdrop }
                LaterLoader { width: parent.width; sourceComponent: Component { StatisticsMilestoneCard { controller: view.controller; backdrop: view.backdrop } } }
                LaterLoader { width: parent.width; sourceComponent: Component { StatisticsMyAudioCard { backdrop: view.backdrop } } }
                LaterLoader { width: parent.width; sourceComponent: Component { StatisticsCalendarCard { controller: view.controller; backdrop: view.backdrop } } }
            }
        }
    }
}
