/*
 * Works out the numbers, labels and colours that the statistics views draw with, from arguments
 * alone. The functions in `StatisticsCharts` hold the rules, and the `StatisticsViews` methods
 * forward to them so that QML can call them. Dates arrive as text and pass through
 * `statisticsDateOf`; one that can't be read gets a fallback label, not an error.
 */
#include "statistics_charts.h"

#include <algorithm>
#include <cmath>

namespace {
// "2026-12-16", also the date of an ISO date and time; invalid otherwise.
QDate statisticsDateOf(const QString &text)
{
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (date.isValid())
        return date;
    return QDateTime::fromString(text, Qt::ISODate).date();
}
// WCAG relative luminance.
double statisticsLuminance(const QColor &colour)
{
    // Undoes the sRGB gamma before weighting. The weights add up to 1, so white gives 1 and black
    // gives 0.
    const auto channel
        = [](double value) { return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

double statisticsContrast(const QColor &a, const QColor &b)
{
    const double la = statisticsLuminance(a), lb = statisticsLuminance(b);
    // The lighter colour goes on top, so the order of the arguments doesn't matter. Black on white
    // gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
} // namespace

namespace StatisticsCharts {

double axisTop(const QList<LearningDayRecordDto> &days)
{
    // Starting at 0 lets an empty list fall through to the axis of 10. A largest day of 50 gives
    // 60, hence grid lines every 12.
    qint64 largest = 0;
    for (const LearningDayRecordDto &day : days)
        largest = std::max(largest, day.wordCount);
    return largest > 10 ? double(largest) * 1.2 : 10.0;
}

double gridStep(double axisTop)
{
    return axisTop / 5;
}

QString dateLabel(const QString &date, const QDateTime &now)
{
    const QDate day = statisticsDateOf(date);
    if (!day.isValid())
        return date.right(5);
    // Whole days elapsed since the day began: a day ahead (a clock set back)
    // has not yet begun a full day ago, and counts as today.
    const qint64 elapsed = day.daysTo(now.toLocalTime().date());
    if (elapsed == 0 || elapsed == -1)
        return QStringLiteral("今天");
    if (elapsed == 1)
        return QStringLiteral("昨天");
    // Also reached by dates two or more days ahead, whose `elapsed` is -2 or less.
    return QString::number(day.month()) + u'/' + QString::number(day.day());
}

QString dayOfMonth(const QString &date)
{
    const QDate day = statisticsDateOf(date);
    return day.isValid() ? QString::number(day.day()) : QString();
}

double cellOpacity(qint64 wordCount)
{
    // Up to 15 words stay at 0.3, 25 give 0.5, and 50 or more fill the cell completely.
    return std::clamp(double(wordCount) / 50.0, 0.3, 1.0);
}

QString cellTooltip(const LearningDayRecordDto &day)
{
    return day.date + u"\n学习: " + QString::number(day.wordCount) + u"词\n时长: "
        + QString::number(day.durationMinutes) + u"分钟";
}

QList<int> calendarRows(int days)
{
    QList<int> rows;
    // 30 days give 7, 7, 7, 7, 2; zero or a negative count gives no rows.
    for (int left = std::max(days, 0); left > 0; left -= 7)
        rows.append(std::min(left, 7));
    return rows;
}

double barFill(double percentage)
{
    return std::clamp(percentage / 100.0, 0.0, 1.0);
}

int badgeColumns(double contentWidth)
{
    return contentWidth >= 360 ? 2 : 1;
}

QColor readableOn(const QColor &accent, bool dark)
{
    // The glass cards' face in each theme.
    const QColor card = dark ? QColor(0x2A, 0x2A, 0x3E) : QColor(Qt::white);
    QColor tone = accent;
    // The contrast formula ignores alpha, so the tone must be opaque for the result to hold.
    tone.setAlpha(255);
    // Contrast is tested before each 8% step, so an accent that already reads well keeps its
    // colour. The limit of 40 ends the loop for colours that can't get there: black stays black
    // however often it is lightened.
    for (int step = 0; step < 40 && statisticsContrast(tone, card) < 4.5; ++step)
        tone = dark ? tone.lighter(108) : tone.darker(108);
    return tone;
}

const QList<CurvePoint> &referenceCurve()
{
    // `x` is the position on the axis, not the day, so the intervals stand evenly spaced although
    // they grow from 1 to 30 days.
    static const QList<CurvePoint> points {{0, 100, u"0"}, {1, 58.2, u"1天"}, {2, 44.2, u"2天"}, {3, 35.8, u"4天"},
        {4, 33.7, u"7天"}, {5, 27.8, u"15天"}, {6, 25.4, u"30天"}};
    return points;
}

} // namespace StatisticsCharts

QString StatisticsViews::dayOfMonth(const QString &date)
{
    return StatisticsCharts::dayOfMonth(date);
}

double StatisticsViews::cellOpacity(qint64 wordCount)
{
    return StatisticsCharts::cellOpacity(wordCount);
}

QString StatisticsViews::cellTooltip(const LearningDayRecordDto &day)
{
    return StatisticsCharts::cellTooltip(day);
}

QList<int> StatisticsViews::calendarRows(int days)
{
    return StatisticsCharts::calendarRows(days);
}

double StatisticsViews::barFill(double percentage)
{
    return StatisticsCharts::barFill(percentage);
}

int StatisticsViews::badgeColumns(double contentWidth)
{
    return StatisticsCharts::badgeColumns(contentWidth);
}

QColor StatisticsViews::readableOn(const QColor &accent, bool dark)
{
    return StatisticsCharts::readableOn(accent, dark);
}
