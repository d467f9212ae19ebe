import QtQuick
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Statistics
import Queyan.Statistics

// The core figures: words learned, to review, mastered, and the time spent.
GlassCard {
    id: card

    required property LearningStatisticsController controller
    readonly property var figures: controller.statistics

    objectName: "statisticsCoreCard"
    padding: Ui.dp(20)
    horizontalMargin: Ui.dp(16)

    SectionTitle { title: "核心数据"; icon: "analytics" }

    Grid {
        width: parent.width
        columns: 2
        rowSpacing: Ui.dp(16)

        StatisticsStatItem {
            width: parent.width / 2
            label: "累计学习"; value: String(card.figures.totalLearnedWords); unit: "个"
            icon: "library_books"; accent: FixedColors.blue44
        }
        StatisticsStatItem {
            width: parent.width / 2
            label: "需要复习"; value: String(card.figures.totalReviewWords); unit: "个"
            icon: "refresh"; accent: FixedColors.blue57
        }
        StatisticsStatItem {
            width: parent.width / 2
            label: "已掌握"; value: String(card.figures.totalMasteredWords); unit: "个"
            icon: "check_circle"; accent: FixedColors.green83
        }
        StatisticsStatItem {
            width: parent.width / 2
            label: "学习时长"; value: card.controller.formatLearningDuration(card.figures.totalLearningMinutes)
            icon: "access_time"; accent: DesignTokens.tertiary
        }
    }
}
