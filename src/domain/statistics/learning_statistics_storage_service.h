#pragma once

#include "base/stored_entry.h"

#include "domain/statistics/learning_day_record_dto.h"
#include "domain/statistics/statistics_session.h"

#include <QDate>
#include <QList>
#include <QString>

// The learning days kept on this device, per user: the last day handed in,
// a window of the last 7 local days and a calendar of the last 30, both
// newest first. The keys are "learning_statistics_<user id>_" + "today",
// "recent_seven_days" and "learning_calendar". Every read re-windows what is
// stored against today, so days that fell out are dropped, days without a
// record come back empty and records dated after today (a clock set back)
// are left out. Nothing fails outward: reads fall back to empty days.
class LearningStatisticsStorageService
{
public:
    using Days = QList<LearningDayRecordDto>;
    struct Window
    {
        StoredRecord<Days> stored; // under the user id
        int days;
        const char *name; // for the log lines: "最近7天数据", "学习日历数据"
    };
    static const Window recent;
    static const Window calendar;

    static const StoredRecord<LearningDayRecordDto> storedToday; // under the user id
    static constexpr int sevenDays = 7;
    static constexpr int calendarDays = 30;

    explicit LearningStatisticsStorageService(StatisticsSession session = {});

    static LearningStatisticsStorageService &instance();

    // Stores the day under "today" and in both windows, replacing a record of
    // the same date (figures are not added up).
    void saveTodayData(const LearningDayRecordDto &day);
    // Empty lists for an empty user id.
    QList<LearningDayRecordDto> getRecentSevenDays() const;
    QList<LearningDayRecordDto> getLearningCalendar() const;
    // Removes the three keys of the current user id.
    void clearUserData();

    // Today on the program's clock, in local time.
    static QDate today();
    // "2025-01-05": the year as its number, month and day with two digits.
    static QString formatDate(QDate date);
    // The days from today back, newest first, each the record stored for its
    // date or an empty day. Dates step by calendar days, so a change of
    // summer time neither skips nor repeats one.
    static QList<LearningDayRecordDto> window(const QList<LearningDayRecordDto> &records, int days, QDate today);

private:
    QList<LearningDayRecordDto> read(const Window &window) const;
    bool update(const QString &userId, const Window &window, const LearningDayRecordDto &day);

    StatisticsSession m_session;
};
