/*
 * Checks the rules behind the statistics charts: axis height, date labels, calendar layout and
 * shading, bar fill and achievement icons. Most tests are tables, where a _data function supplies
 * rows of input and expected result and the function of the same name compares them with what the
 * code returns. The current time is an argument, so no result depends on the day of the run, and
 * no test leaves state for another.
 */
#include "domain/statistics/learning_statistics_dto.h"
#include "domain/statistics/statistics_charts.h"

#include <QTest>

namespace StatisticsChartsTests {

// The largest day stands in the middle, so an axis that looked only at the first or last day would
// fail. Halving is whole-number division: 11 gives 5.
QList<LearningDayRecordDto> daysWithMost(qint64 words)
{
    return {
        {u"2026-12-16"_qs, words / 2, 0, true}, {u"2026-12-15"_qs, words, 0, true}, {u"2026-12-14"_qs, 0, 0, false}};
}

} // namespace StatisticsChartsTests

using namespace StatisticsChartsTests;

// The charts' rules on the local calendar of Europe/Berlin, which has summer time.
class TestStatisticsCharts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void valueAxis_data()
    {
        QTest::addColumn<qint64>("most");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("step");
        // Up to 10 words the axis stays at 10. Above that it is 1.2 times the largest day, and the
        // step is a fifth of the axis: 11 gives 13.2 and 2.64, 50 gives 60 and 12.
        QTest::addRow("no words") << qint64(0) << 10.0 << 2.0;
        QTest::addRow("at most 10") << qint64(10) << 10.0 << 2.0;
        QTest::addRow("11") << qint64(11) << 13.2 << 2.64;
        QTest::addRow("50") << qint64(50) << 60.0 << 12.0;
    }
    void valueAxis()
    {
        QFETCH(qint64, most);
        QFETCH(double, top);
        QFETCH(double, step);
        const double axis = StatisticsCharts::axisTop(daysWithMost(most));
        // QCOMPARE allows doubles a tiny relative difference, which products such as 11 * 1.2 may
        // need.
        QCOMPARE(axis, top);
        QCOMPARE(StatisticsCharts::gridStep(axis), step);
    }

    void dateLabels_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("label");
        const QDateTime morning(QDate(2026, 12, 16), QTime(10, 0));
        // One minute before midnight the same date must still read 今天: calendar days count, not
        // hours passed.
        const QDateTime lateNight(QDate(2026, 12, 16), QTime(23, 59));
        QTest::addRow("today") << u"2026-12-16"_qs << morning << u"今天"_qs;
        QTest::addRow("today, late") << u"2026-12-16"_qs << lateNight << u"今天"_qs;
        QTest::addRow("yesterday") << u"2026-12-15"_qs << morning << u"昨天"_qs;
        QTest::addRow("two days back") << u"2026-12-14"_qs << morning << u"12/14"_qs;
        QTest::addRow("no leading zeros") << u"2026-05-01"_qs << morning << u"5/1"_qs;
        // One day ahead also reads 今天; from two days ahead the date is shown.
        QTest::addRow("tomorrow") << u"2026-12-17"_qs << morning << u"今天"_qs;
        QTest::addRow("two days ahead") << u"2026-12-18"_qs << morning << u"12/18"_qs;
        // 23.5 hours after the start of a day that had 23.
        QTest::addRow("yesterday, summer time began")
            << u"2026-03-29"_qs << QDateTime(QDate(2026, 3, 30), QTime(0, 30)) << u"昨天"_qs;
        // Text that is no date gives its last five characters, or all of it when shorter.
        QTest::addRow("garbage") << u"garbage-text"_qs << morning << u"-text"_qs;
        QTest::addRow("a short text") << u"abc"_qs << morning << u"abc"_qs;
        QTest::addRow("empty") << QString() << morning << QString();
        // The 30th of February does not parse, so it takes the same way as garbage and keeps its
        // dash and leading zero, 02-30 instead of 2/30.
        QTest::addRow("no such day") << u"2026-02-30"_qs << morning << u"02-30"_qs;
    }
    void dateLabels()
    {
        QFETCH(QString, date);
        QFETCH(QDateTime, now);
        QFETCH(QString, label);
        QCOMPARE(StatisticsCharts::dateLabel(date, now), label);
    }

    // Full rows of seven come first and the rest goes in the last: 30 is 4 * 7 + 2. Exactly 7 adds
    // no empty second row, and 0 gives no rows.
    void calendarRows_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<QList<int>>("rows");
        QTest::addRow("30 days") << 30 << QList<int> {7, 7, 7, 7, 2};
        QTest::addRow("31 days") << 31 << QList<int> {7, 7, 7, 7, 3};
        QTest::addRow("one week") << 7 << QList<int> {7};
        QTest::addRow("none") << 0 << QList<int> {};
    }
    void calendarRows()
    {
        QFETCH(int, days);
        QFETCH(QList<int>, rows);
        QCOMPARE(StatisticsCharts::calendarRows(days), rows);
    }

    // The opacity is words / 50, held between 0.3 and 1.0: 25 gives 0.5, 15 just meets the lower
    // limit, and 200 would be 4. A day without words therefore stays faintly visible.
    void calendarCells_data()
    {
        QTest::addColumn<qint64>("words");
        QTest::addColumn<double>("opacity");
        QTest::addRow("no words") << qint64(0) << 0.3;
        QTest::addRow("15 words") << qint64(15) << 0.3;
        QTest::addRow("25 words") << qint64(25) << 0.5;
        QTest::addRow("50 words") << qint64(50) << 1.0;
        QTest::addRow("200 words") << qint64(200) << 1.0;
    }
    void calendarCells()
    {
        QFETCH(qint64, words);
        QFETCH(double, opacity);
        QCOMPARE(StatisticsCharts::cellOpacity(words), opacity);
    }

    void cellTexts()
    {
        QCOMPARE(StatisticsCharts::dayOfMonth(u"2026-12-07"_qs), u"7"_qs);
        // Unlike dateLabel(), which falls back to a piece of the text, this gives an empty string
        // for what it cannot parse.
        QCOMPARE(StatisticsCharts::dayOfMonth(u"12月7日"_qs), QString());
        QCOMPARE(StatisticsCharts::cellTooltip({u"2026-12-07"_qs, 12, 25, true}),
            u"2026-12-07\n学习: 12词\n时长: 25分钟"_qs);
    }

    void barFill_data()
    {
        QTest::addColumn<double>("percentage");
        QTest::addColumn<double>("fill");
        // The percentage is divided by 100 and held between 0 and 1, so 120 fills the bar and -5
        // leaves it empty. addRow() takes a printf format, hence the doubled percent sign.
        QTest::addRow("120 %%") << 120.0 << 1.0;
        QTest::addRow("24.7 %%") << 24.7 << 0.247;
        QTest::addRow("-5 %%") << -5.0 << 0.0;
    }
    void barFill()
    {
        QFETCH(double, percentage);
        QFETCH(double, fill);
        QCOMPARE(StatisticsCharts::barFill(percentage), fill);
    }

    void achievementIcons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("glyph");
        QTest::addRow("known") << u"track_changes"_qs << u"track_changes"_qs;
        // A name that is not known, the empty one included, falls back to emoji_events, so there
        // is always a glyph to draw.
        QTest::addRow("unknown") << u"rocket_launch"_qs << u"emoji_events"_qs;
        QTest::addRow("empty") << QString() << u"emoji_events"_qs;
    }
    void achievementIcons()
    {
        QFETCH(QString, name);
        QFETCH(QString, glyph);
        LearningAchievement achievement;
        achievement.iconName = name;
        QCOMPARE(achievement.iconGlyph(), glyph);
    }
};

QY_REGISTER_TEST(TestStatisticsCharts);
#include "tst_statistics_charts.moc"
