import QtQuick
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Statistics
import Queyan.Statistics

// Learning days, the daily average, and the achievements in a grid of two
// columns from 360 wide (one below).
GlassCard {
    id: card

    required property LearningStatisticsController controller
    readonly property var achievements: controller.achievements
    readonly property int columns: StatisticsViews.badgeColumns(width - 2 * horizontalMargin - 2 * padding)
    readonly property real gap: Ui.dp(12)

    objectName: "statisticsAchievementCard"
    padding: Ui.dp(20)
    horizontalMargin: Ui.dp(16)

    Column {
        width: parent.width
        spacing: Ui.dp(6)
        SectionTitle { title: "学习成就"; icon: "emoji_events" }
        Text {
            text: "坚持学习，积少成多"
            textFormat: Text.PlainText
            color: AppColor.themeSecondaryTextColor
            font.pixelSize: Ui.sp(13)
        }
    }

    Row {
        width: parent.width
        spacing: Ui.dp(12)
        StatisticsAchievementItem {
            width: (parent.width - parent.spacing) / 2
            label: "学习天数"; value: String(card.controller.totalLearningDays); unit: "天"
            icon: "calendar_today"; accent: DesignTokens.secondary
        }
        StatisticsAchievementItem {
            objectName: "statisticsAverageWords"
            width: (parent.width - parent.spacing) / 2
            label: "日均单词"; value: card.controller.averageDailyWords.toFixed(1); unit: "个"
            icon: "trending_up"; accent: FixedColors.green83
        }
    }

    Grid {
        id: badges
        objectName: "statisticsAchievementGrid"
        visible: card.achievements.length > 0
        width: parent.width
        columns: card.columns
        spacing: card.gap

        Repeater {
            model: card.achievements
            delegate: StatisticsAchievementBadge {
                required property var modelData
                // 2.8 times as wide as high, taller only when a larger text needs the room.
                readonly property real cellWidth: (badges.width - (card.columns - 1) * card.gap) / card.columns
                objectName: "achievementBadge-" + modelData.id
                achievement: modelData
                width: cellWidth
                height: Math.max(cellWidth / 2.8, implicitHeight)
            }
        }
    }
}
