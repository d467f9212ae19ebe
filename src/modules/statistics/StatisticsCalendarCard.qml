import QtQuick
import Queyan.Design
import Queyan.Widgets
import Queyan.Domain.Statistics
import Queyan.Statistics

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
    // No list, no card.
    readonly property bool shows: days.length > 0

    visible: shows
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
        objectName: "statisticsCalendarGrid"

        readonly property real cellSide: Math.min(Ui.dp(36), width / 7 - Ui.dp(6))
        readonly property real rowStep: cellSide + Ui.dp(8)
        // The day pointed at (or pressed), by its place in the list; one
        // pointer and one tooltip serve every cell.
        readonly property int pointed: pointer.containsMouse || pointer.pressed
                                       ? dayAt(pointer.mouseX, pointer.mouseY) : -1

        // The centre of the cell of `column` in a row of `length` cells:
        // the cells spread evenly over the row, a short last row too.
        function centreX(column, length) {
            return (column + 0.5) * width / length
        }
        function dayAt(x, y) {
            const row = Math.floor(y / rowStep)
            if (row < 0 || row >= card.rows.length || y - row * rowStep > cellSide)
                return -1
            const length = card.rows[row]
            const column = Math.floor(x / (width / length))
            if (column < 0 || column >= length || Math.abs(x - centreX(column, length)) > cellSide / 2)
                return -1
            return row * 7 + column
        }

        width: parent.width
        height: card.rows.length * rowStep - Ui.dp(8)

        Repeater {
            model: card.rows
            delegate: Item {
                id: week
                required property int modelData
                required property int index
                objectName: "calendarRow" + index
                y: index * area.rowStep
                width: area.width
                height: area.cellSide

                Repeater {
                    model: week.modelData
                    delegate: Rectangle {
                        id: cell
                        required property int index
                        readonly property var day: card.days[week.index * 7 + index]
                        readonly property real strength: StatisticsViews.cellOpacity(day.wordCount)

                        objectName: "calendarCell"
                        x: area.centreX(index, week.modelData) - width / 2
                        width: area.cellSide
                        height: width
                        radius: Ui.dp(8)
                        // The border colour at half its own opacity (in the dark
                        // theme a faint white), so the grey day numbers read.
                        color: day.hasLearned ? DesignTokens.withOpacity(DesignTokens.primary, strength)
                                              : DesignTokens.withOpacity(DesignTokens.themeBorderColor,
                                                                         DesignTokens.themeBorderColor.a * 0.5)
                        border.width: 1
                        border.color: day.hasLearned ? DesignTokens.withOpacity(DesignTokens.primary, 0.5)
                                                     : DesignTokens.themeBorderColor

                        Text {
                            anchors.centerIn: parent
                            text: StatisticsViews.dayOfMonth(cell.day.date)
                            textFormat: Text.PlainText
                            // White on a strong fill; on a pale one it would not read.
                            color: !cell.day.hasLearned ? DesignTokens.tones.textMuted
                                   : card.dark || cell.strength >= 0.7 ? "white"
                                   : StatisticsViews.readableOn(DesignTokens.primary, false)
                            font.pixelSize: Ui.sp(12)
                            font.bold: cell.day.hasLearned
                        }
                    }
                }
            }
        }

        MouseArea {
            id: pointer
            anchors.fill: parent
            hoverEnabled: true
        }

        StatisticsPointTip {
            objectName: "statisticsCalendarTip"
            readonly property int row: Math.floor(Math.max(0, area.pointed) / 7)
            x: area.pointed < 0 ? 0 : area.centreX(area.pointed % 7, card.rows[row]) - width / 2
            y: row * area.rowStep
            width: area.cellSide
            height: area.cellSide
            shown: area.pointed >= 0
            above: false
            text: area.pointed < 0 ? "" : StatisticsViews.cellTooltip(card.days[area.pointed])
        }
    }
}
