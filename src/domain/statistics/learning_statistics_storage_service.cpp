/*
 * Keeps a signed-in user's learning days as JSON records in the session's store: one entry for the
 * latest day and two lists covering 7 and 30 days. A save writes the single day first, then runs
 * each list through read, append, re-window and write; a getter runs the same windowing on what it
 * reads but writes nothing back. Both paths meet in window(), which matches records by their date
 * text. User id and store are taken from the session on each call, so one instance follows a
 * change of user.
 */
#include "learning_statistics_storage_service.h"

#include "base/sp_service.h"
#include "domain/statistics/statistics_log.h"
#include "framework/clock.h"

#include <QHash>

namespace {
const QString learningStatisticsStorageServiceTag = QStringLiteral("LearningStatisticsStorageService");

// The records of a stored window; fails on JSON that is no array of day
// records.
Result<QList<LearningDayRecordDto>> decodeWindow(const Json &json)
{
    // Decoding is all or nothing: one element that is no object, or one record that fails to
    // decode, fails the whole list instead of leaving a gap in it.
    if (!json.is_array())
        return Result<QList<LearningDayRecordDto>>::failure(QStringLiteral("存储的数据不是 JSON 数组"));
    QList<LearningDayRecordDto> records;
    for (const Json &element : json) {
        if (!element.is_object())
            return Result<QList<LearningDayRecordDto>>::failure(QStringLiteral("数组元素不是对象"));
        Result<LearningDayRecordDto> day = LearningDayRecordDto::fromJson(element);
        if (!day)
            return Result<QList<LearningDayRecordDto>>::failure(day.error());
        records.append(std::move(day.value()));
    }
    return records;
}

Json encodeWindow(const QList<LearningDayRecordDto> &days)
{
    return JsonWrite::records(days);
}
} // namespace

const LearningStatisticsStorageService::Window LearningStatisticsStorageService::recent {
    StoredRecord<Days>(StoredKey::around("learning_statistics_", "_recent_seven_days"), &decodeWindow, &encodeWindow),
    sevenDays, "最近7天数据"};
const LearningStatisticsStorageService::Window LearningStatisticsStorageService::calendar {
    StoredRecord<Days>(StoredKey::around("learning_statistics_", "_learning_calendar"), &decodeWindow, &encodeWindow),
    calendarDays, "学习日历数据"};
const StoredRecord<LearningDayRecordDto> LearningStatisticsStorageService::storedToday {
    StoredKey::around("learning_statistics_", "_today")};

LearningStatisticsStorageService::LearningStatisticsStorageService(StatisticsSession session)
    : m_session(std::move(session))
{ }

LearningStatisticsStorageService &LearningStatisticsStorageService::instance()
{
    static LearningStatisticsStorageService service;
    return service;
}

QDate LearningStatisticsStorageService::today()
{
    // The conversion to local time comes before the date is taken, as the two can differ: 17:00
    // UTC on January 4 is already January 5 at UTC+8.
    return Clock::current().now().toLocalTime().date();
}

QString LearningStatisticsStorageService::formatDate(QDate date)
{
    // This text is also the lookup key in window(), so a record is found only if its date is
    // spelled exactly so: "2025-1-5" would not match "2025-01-05".
    return QString::number(date.year()) + u'-' + QString::number(date.month()).rightJustified(2, u'0') + u'-'
        + QString::number(date.day()).rightJustified(2, u'0');
}

QList<LearningDayRecordDto> LearningStatisticsStorageService::window(
    const QList<LearningDayRecordDto> &records, int days, QDate today)
{
    QHash<QString, LearningDayRecordDto> byDate;
    for (const LearningDayRecordDto &record : records)
        byDate.insert(record.date, record); // of one date the later record wins
    QList<LearningDayRecordDto> out;
    out.reserve(days);
    for (int back = 0; back < days; ++back) {
        // With today 2025-01-02 and 7 days, this runs from "2025-01-02" back to "2024-12-27".
        const QString date = formatDate(today.addDays(-back));
        out.append(byDate.value(date, LearningDayRecordDto {date}));
    }
    return out;
}

void LearningStatisticsStorageService::saveTodayData(const LearningDayRecordDto &day)
{
    const QString userId = m_session.userId();
    SpService *store = m_session.store();
    if (userId.isEmpty() || !store) {
        StatisticsLog::info(learningStatisticsStorageServiceTag, QStringLiteral("用户未登录，无法保存数据"));
        return;
    }
    // Written before the windows, so a failure here leaves both of them as they were.
    if (!storedToday.write(store, day, userId)) {
        StatisticsLog::error(learningStatisticsStorageServiceTag, QStringLiteral("保存今日数据失败: 存储写入失败"));
        return;
    }
    // Both updates get the user id read above, so the three entries belong to one user. Each logs
    // its own failure, and a failure of the first does not stop the second.
    update(userId, recent, day);
    update(userId, calendar, day);
    StatisticsLog::info(learningStatisticsStorageServiceTag, u"今日数据已保存: date=" + day.date + u", wordCount=" + QString::number(day.wordCount));
}

bool LearningStatisticsStorageService::update(
    const QString &userId, const Window &window, const LearningDayRecordDto &day)
{
    SpService *store = m_session.store();
    const QString name = QString::fromUtf8(window.name);
    if (!store)
        return false;
    // Asked before the read, to tell an entry that cannot be decoded from one that was never
    // written; only the former is logged as an error.
    const bool stored = window.stored.isStored(store, userId);
    std::optional<Days> read = window.stored.read(store, userId);
    if (stored && !read) // kept aside by the store: start again from empty days
        StatisticsLog::error(learningStatisticsStorageServiceTag, name + u"无法读取，已按空白日期重建");
    Days records = read.value_or(Days());
    records.append(day); // after any stored record of its date, so it replaces it
    // Saving January 6 over a list of December 30 to January 5 drops December 30. `this->` is
    // needed because the parameter `window` hides the function of that name.
    const QList<LearningDayRecordDto> days = this->window(records, window.days, today());
    if (!window.stored.write(store, days, userId)) {
        StatisticsLog::error(learningStatisticsStorageServiceTag, u"更新" + name + u"失败: 存储写入失败");
        return false;
    }
    StatisticsLog::info(learningStatisticsStorageServiceTag, name + u"已更新: " + QString::number(days.size()) + u"条");
    return true;
}

QList<LearningDayRecordDto> LearningStatisticsStorageService::read(const Window &window) const
{
    const QString userId = m_session.userId();
    if (userId.isEmpty())
        return {};
    SpService *store = m_session.store();
    const bool stored = window.stored.isStored(store, userId);
    const std::optional<Days> read = window.stored.read(store, userId);
    if (stored && !read) // kept aside by the store
        StatisticsLog::error(learningStatisticsStorageServiceTag, u"获取" + QString::fromUtf8(window.name) + u"失败");
    // With nothing readable stored, the result still has window.days entries, all empty days.
    return this->window(read.value_or(Days()), window.days, today());
}

QList<LearningDayRecordDto> LearningStatisticsStorageService::getRecentSevenDays() const
{
    return read(recent);
}

QList<LearningDayRecordDto> LearningStatisticsStorageService::getLearningCalendar() const
{
    return read(calendar);
}

void LearningStatisticsStorageService::clearUserData()
{
    const QString userId = m_session.userId();
    SpService *store = m_session.store();
    if (userId.isEmpty() || !store)
        return;
    bool removed = true;
    // The call stands left of `&&` so that it runs even after an earlier removal failed; the other
    // way round, one failure would skip the remaining entries.
    removed = storedToday.remove(store, userId) && removed;
    for (const Window *window : {&recent, &calendar})
        removed = window->stored.remove(store, userId) && removed;
    if (removed)
        StatisticsLog::info(learningStatisticsStorageServiceTag, QStringLiteral("用户数据已清除"));
    else
        StatisticsLog::error(learningStatisticsStorageServiceTag, QStringLiteral("清除用户数据失败: 存储删除失败"));
}
