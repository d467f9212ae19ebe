#pragma once

#include "domain/statistics/learning_day_record_dto.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <qqmlintegration.h>

// The rules of the statistics tab's charts, calendar and cards, apart from
// their drawing: what the seven-day chart's axis spans, how a day is
// labelled, how strongly a calendar day is filled, how the calendar and the
// badge grid break into rows. Dates are local and counted in calendar days.
namespace StatisticsCharts {

// The seven-day chart's value axis ends at 10, or at 1.2 × the largest day
// when that is above 10; grid lines fall every fifth of it.
double axisTop(const QList<LearningDayRecordDto> &days);
double gridStep(double axisTop);

// The label under a bar: "今天" (also for tomorrow), "昨天", else month/day
// without leading zeros ("5/1"); a text that is no date gives its last five
// characters.
QString dateLabel(const QString &date, const QDateTime &now);
// The day of the month ("7"); empty for a text that is no date.
QString dayOfMonth(const QString &date);
// A learned calendar day is filled at words ÷ 50, within 0.3 and 1.0.
double cellOpacity(qint64 wordCount);
// "2026-12-16\n学习: 12词\n时长: 25分钟".
QString cellTooltip(const LearningDayRecordDto &day);
// The lengths of the calendar's rows: seven days each, the last one shorter.
QList<int> calendarRows(int days);

// The share of a stage or time-slot bar that is filled, 0 to 1.
double barFill(double percentage);
// Two badge columns from 360 wide, else one.
int badgeColumns(double contentWidth);
// `accent` darkened (light theme) or lightened (dark theme) just enough for
// text in it to reach 4.5:1 on the card; the cards' accents are pale.
QColor readableOn(const QColor &accent, bool dark);

// The reference forgetting curve: retained percent at each review interval.
struct CurvePoint
{
    double x = 0;
    double retained = 0;
    const char16_t *label = u"";
};
const QList<CurvePoint> &referenceCurve();

} // namespace StatisticsCharts

// The rules above for the statistics views in QML.
class StatisticsViews : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static QString dayOfMonth(const QString &date);
    Q_INVOKABLE static double cellOpacity(qint64 wordCount);
    Q_INVOKABLE static QString cellTooltip(const LearningDayRecordDto &day);
    Q_INVOKABLE static QList<int> calendarRows(int days);
    Q_INVOKABLE static double barFill(double percentage);
    Q_INVOKABLE static int badgeColumns(double contentWidth);
    Q_INVOKABLE static QColor readableOn(const QColor &accent, bool dark);
};
