import QtQuick
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Statistics
import Queyan.Statistics

// The last seven days as bars, today at the left; pointing at a bar (or
// pressing it) shows its words.
GlassCard {
    id: card

    required property LearningStatisticsController controller
    readonly property var days: controller.statistics.recentSevenDays

    objectName: "statisticsSevenDayCard"
    // No list, no card.
    readonly property bool shows: days.length > 0

    visible: shows
    padding: Ui.dp(20)
    horizontalMargin: Ui.dp(16)

    SectionTitle { title: "最近7天"; icon: "trending_up" }

    StatisticsBarChart {
        id: chart
        objectName: "statisticsBarChart"
        width: parent.width
        height: width / 1.7
        days: card.days
        primary: DesignTokens.primary
        secondary: DesignTokens.secondary
        gridColor: DesignTokens.themeBorderColor
        labelColor: AppColor.themeSecondaryTextColor
        labelPixelSize: Ui.sp(11)
        onAnimationRequested: grow.restart()

        NumberAnimation {
            id: grow
            target: chart
            property: "progress"
            from: 0
            to: 1
            duration: 150
        }

        MouseArea {
            id: pointer
            readonly property int bar: (containsMouse || pressed) ? chart.barAt(mouseX) : -1
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.LeftButton
        }

        StatisticsPointTip {
            objectName: "statisticsBarTip"
            readonly property rect column: chart.barRect(Math.max(0, pointer.bar))
            x: column.x
            y: column.y
            width: column.width
            height: 1
            shown: pointer.bar >= 0
            text: chart.valueText(pointer.bar)
            bold: true
        }
    }
}
