import QtQuick
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Statistics
import Queyan.Mine

// The last 30 days in rows of seven, today first (rows do not follow the
// weekdays); a learned day is filled more strongly the more words it had.
// Pointing at a day (or pressing it) shows its date, words and minutes.
GlassCard {
    id: card

    required property LearningStatisticsController controller
    readonly property var days: controller.statistics.learningCalendar
    readonly property var rows: StatisticsViews.calendarRows(days.length)
    readonly property bool dark: ThemeService.isDarkMode

    objectName: "statisticsCalendarCard"
    visible: days.length > 0
    padding: Ui.dp(20)
    horizontalMargin: Ui.dp(16)

    Column {
        width: parent.width
        spacing: Ui.dp(6)
        SectionTitle { title: "学习日历"; icon: "calendar_month" }
        Text {
            text: "最近30天学习记录"
            textFormat: Text.PlainText
            color: AppColor.themeSecondaryTextColor
            font.pixelSize: Ui.sp(12)
        }
    }

    Item {
        id: area
        // The cell pointed at (or pressed) and its day; one tooltip serves every cell.
        property Item pointed: null
        property var pointedDay: null

        width: parent.width
        height: grid.height

        Column {
            id: grid
            objectName: "statisticsCalendarGrid"
            readonly property real cellSide: Math.min(Ui.dp(36), width / 7 - Ui.dp(6))
            width: parent.width
            spacing: Ui.dp(8)

            Repeater {
                model: card.rows
                delegate: Row {
                    id: week
                    required property int modelData
                    required property int index
                    objectName: "calendarRow" + index
                    width: grid.width

                    Repeater {
                        model: week.modelData
                        delegate: Item {
                            id: slot
                            required property int index
                            readonly property var day: card.days[week.index * 7 + index]
                            readonly property bool learned: day.hasLearned
                            readonly property real strength: StatisticsViews.cellOpacity(day.wordCount)
                            // Cells spread evenly over the row, a short last row too.
                            width: grid.width / week.modelData
                            height: grid.cellSide

                            Rectangle {
                                id: cell
                                objectName: "calendarCell"
                                anchors.centerIn: parent
                                width: grid.cellSide
                                height: width
                                radius: Ui.dp(8)
                                color: slot.learned ? DesignTokens.withOpacity(DesignTokens.primary, slot.strength)
                                                    : DesignTokens.withOpacity(DesignTokens.themeBorderColor, 0.5)
                                border.width: 1
                                border.color: slot.learned ? DesignTokens.withOpacity(DesignTokens.primary, 0.5)
                                                           : DesignTokens.themeBorderColor

                                Text {
                                    anchors.centerIn: parent
                                    text: StatisticsViews.dayOfMonth(slot.day.date)
                                    textFormat: Text.PlainText
                                    // White on a strong fill; on a pale one it would not read.
                                    color: !slot.learned ? AppColor.themeSecondaryTextColor
                                           : card.dark || slot.strength >= 0.7 ? "white"
                                           : StatisticsViews.readableOn(DesignTokens.primary, false)
                                    font.pixelSize: Ui.sp(12)
                                    font.bold: slot.learned
                                }

                                MouseArea {
                                    readonly property bool pointedAt: containsMouse || pressed
                                    anchors.fill: parent
                                    hoverEnabled: true
                                    onPointedAtChanged: {
                                        if (pointedAt) {
                                            area.pointed = cell
                                            area.pointedDay = slot.day
                                        } else if (area.pointed === cell) {
                                            area.pointed = null
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }

        Item {
            readonly property rect box: area.pointed
                                        ? area.pointed.mapToItem(area, 0, 0, area.pointed.width, area.pointed.height)
                                        : Qt.rect(0, 0, 0, 0)
            x: box.x
            y: box.y
            width: box.width
            height: box.height

            AppToolTip {
                objectName: "statisticsCalendarTip"
                visible: area.pointed !== null
                delay: 0
                text: area.pointedDay ? StatisticsViews.cellTooltip(area.pointedDay) : ""
            }
        }
    }
}
