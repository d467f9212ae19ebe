import QtQuick
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Statistics
import Queyan.Statistics

// Today's words and time, with the check-in share once there is something
// to share (words or minutes today).
GlassCard {
    id: card

    required property LearningStatisticsController controller
    readonly property var figures: controller.statistics
    readonly property bool canCheckIn: figures.todayLearnedWords > 0 || figures.todayLearningMinutes > 0

    objectName: "statisticsTodayCard"
    padding: Ui.dp(20)
    horizontalMargin: Ui.dp(16)

    Item {
        id: heading
        // A narrow card puts the share under the title instead of over it.
        readonly property bool stacked: checkIn.visible && todayTitle.implicitWidth + Ui.dp(8) + checkIn.width > width
        readonly property real rowHeight: Math.max(todayTitle.implicitHeight, checkIn.visible ? checkIn.height : 0)
        width: parent.width
        height: stacked ? todayTitle.implicitHeight + Ui.dp(8) + checkIn.height : rowHeight

        SectionTitle {
            id: todayTitle
            y: heading.stacked ? 0 : (heading.rowHeight - height) / 2
            title: "今日数据"
            icon: "today"
        }

        Rectangle {
            id: checkIn
            objectName: "statisticsCheckInShare"
            x: heading.stacked ? 0 : heading.width - width
            y: heading.stacked ? todayTitle.implicitHeight + Ui.dp(8) : (heading.rowHeight - height) / 2
            visible: card.canCheckIn
            width: checkInRow.implicitWidth + Ui.dp(24)
            height: Math.max(Ui.dp(32), checkInRow.implicitHeight + Ui.dp(12))
            radius: height / 2
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Qt.darker(DesignTokens.primary, 1.15) }
                GradientStop { position: 1; color: Qt.darker(DesignTokens.secondary, 1.3) }
            }

            Row {
                id: checkInRow
                anchors.centerIn: parent
                spacing: Ui.dp(4)
                MaterialIcon { anchors.verticalCenter: parent.verticalCenter; name: "share"; size: 16; color: "white" }
                Text {
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    text: "打卡分享"
                    color: "white"
                    font.pixelSize: Ui.sp(13)
                    font.bold: true
                }
            }

            TapArea {
                anchors.fill: parent
                ringRadius: parent.radius
                // The figures this card shows, not a later reload's.
                onTapped: card.controller.shareDailyCheckIn(card.figures)
            }
        }
    }

    Row {
        width: parent.width

        StatisticsStatItem {
            width: parent.width / 2
            label: "今日学习"; value: String(card.figures.todayLearnedWords); unit: "个"
            icon: "book"; accent: DesignTokens.primary
        }
        StatisticsStatItem {
            width: parent.width / 2
            label: "今日时长"; value: card.controller.formatLearningDuration(card.figures.todayLearningMinutes)
            icon: "timer"; accent: FixedColors.red53
        }
    }
}
