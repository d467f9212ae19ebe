import QtQuick
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Statistics
import Queyan.Statistics

// The learner's words by time of day. Hidden without time slots.
GlassCard {
    id: card

    required property LearningStatisticsController controller
    readonly property var slots: controller.statistics.timeSlotDistribution

    objectName: "statisticsTimeSlotCard"
    // No list, no card.
    readonly property bool shows: slots.length > 0

    visible: shows
    padding: Ui.dp(20)
    horizontalMargin: Ui.dp(16)

    SectionTitle { title: "时段分布"; icon: "access_time_filled" }

    Column {
        width: parent.width
        spacing: Ui.dp(12)
        Repeater {
            model: card.slots
            delegate: StatisticsShareRow {
                required property var modelData
                width: parent.width
                name: modelData.timeSlot
                nameLines: 1
                nameWidth: Ui.dp(76)
                wordCount: modelData.wordCount
                percentage: modelData.percentage
                tone: card.controller.timeSlotColor(modelData.timeSlot)
            }
        }
    }
}
