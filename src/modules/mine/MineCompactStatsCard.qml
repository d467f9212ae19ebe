import QtQuick
import Queyan.Design
import Queyan.Domain.Statistics
import Queyan.Widgets
import Queyan.Mine

// The landscape layout's small statistics card beside the user card: words
// learned, words to review and the rank ("-" without one). A tap anywhere
// reports `tapped`.
GlassCard {
    id: card

    // A learningStatisticsSummary.
    required property var statistics
    // A leaderboardUser, or null.
    property var ranking: null

    signal tapped()

    readonly property bool dark: ThemeService.isDarkMode

    objectName: "mineCompactStatsCard"
    padding: Ui.dp(18)

    component MiniStat: Column {
        id: stat
        required property string value
        required property string label
        required property color tone
        width: (figures.width - 2 * figures.dividerWidth) / 3
        spacing: Ui.dp(6)
        Text {
            objectName: "mineMiniStatValue"
            anchors.horizontalCenter: parent.horizontalCenter
            text: stat.value
            textFormat: Text.PlainText
            color: StatisticsViews.readableOn(stat.tone, card.dark)
            font.pixelSize: Ui.sp(22)
            font.bold: true
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: stat.label
            textFormat: Text.PlainText
            color: AppColor.themeSecondaryTextColor
            font.pixelSize: Ui.sp(12)
        }
    }
    component Divider: Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: figures.dividerWidth
        height: Ui.dp(36)
        color: AppColor.themeBorderColor
    }

    Row {
        id: figures
        readonly property real dividerWidth: 1
        width: parent.width
        topPadding: Ui.dp(10)
        bottomPadding: Ui.dp(10)

        MiniStat {
            objectName: "mineMiniLearned"
            value: String(card.statistics.wordsLearned); label: "已学"; tone: FixedColors.blue60
        }
        Divider {}
        MiniStat {
            objectName: "mineMiniReview"
            value: String(card.statistics.wordsToReview); label: "待复习"; tone: FixedColors.green64
        }
        Divider {}
        MiniStat {
            objectName: "mineMiniRank"
            value: card.ranking ? String(card.ranking.rank) : "-"; label: "排名"; tone: FixedColors.orange72
        }
    }

    TapArea {
        objectName: "mineCompactStatsTap"
        parent: card
        anchors.fill: parent
        ringRadius: Ui.dp(20)
        Accessible.name: "学习统计"
        onTapped: card.tapped()
    }
}
