/*
 * Turns the server's statistics record into what the views show. A fetch passes a login check, the
 * request and an acceptance check; then today's figures go into the local day storage and the
 * record is returned with its two day lists read back from there. The storage is built from the
 * same session as the service, so the login check and the stored keys concern one session. The
 * static helpers share no state and work only from their arguments, so they can be called without
 * a fetch, though the seven-day card needs a record whose day list is filled.
 */
#include "learning_statistics_service.h"

#include "domain/statistics/statistics_log.h"
#include "logging/log_utils.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace {
const QString learningStatisticsServiceTag = QStringLiteral("LearningStatisticsService");

// The date comes from the device's clock, not from the server's answer, so it matches the dates
// the storage builds its windows from. Either figure alone counts as learning: 0 words and 5
// minutes give a learned day.
LearningDayRecordDto todayRecord(const LearningStatisticsDto &statistics)
{
    return {LearningStatisticsStorageService::formatDate(LearningStatisticsStorageService::today()),
        statistics.todayLearnedWords, statistics.todayLearningMinutes,
        statistics.todayLearnedWords >= 1 || statistics.todayLearningMinutes > 0};
}

// Replaces in place and never appends, so length and order stay as the storage gave them. A list
// without today's date, such as the empty one for an empty user id, comes back unchanged.
QList<LearningDayRecordDto> withToday(QList<LearningDayRecordDto> days, const LearningDayRecordDto &today)
{
    std::replace_if(
        days.begin(), days.end(), [&](const LearningDayRecordDto &d) { return d.date == today.date; }, today);
    return days;
}

QList<int> rgb(int red, int green, int blue)
{
    return {red, green, blue, 255};
}

QString numberText(qint64 value)
{
    return QString::number(value);
}
} // namespace

LearningStatisticsService::LearningStatisticsService(HttpUtils *http, StatisticsSession session, QObject *parent)
    : QObject(parent), m_api(http), m_session(session), m_storage(session)
{ }

LearningStatisticsService &LearningStatisticsService::instance()
{
    // Created on first use and never deleted, so it is not torn down with the other statics at
    // exit while a fetch may still be waiting.
    static LearningStatisticsService *service = new LearningStatisticsService;
    return *service;
}

QCoro::Task<std::optional<LearningStatisticsDto>> LearningStatisticsService::getLearningStatistics()
{
    if (!m_session.isLoggedIn())
        co_return std::nullopt;
    StatisticsLog::info(learningStatisticsServiceTag, QStringLiteral("开始调用学习统计API: /api/learning/statistics"));
    // The service can be destroyed while the request is pending; this pointer then turns null, and
    // no member may be touched after the await before it is tested.
    QPointer self = this;
    // Taken before the request is sent, so that a sign-out or a change of user during the wait
    // shows up as a different epoch afterwards.
    const quint64 epoch = m_session.epoch();
    // A copy held by the coroutine itself, so the running request does not depend on a member of a
    // service that may go away.
    const StatisticsApi api = m_api;
    const ApiResult<LearningStatisticsDto> result = co_await api.statistics();
    if (!self)
        co_return std::nullopt;
    // Logged before the acceptance check, so refused answers leave a trace too. The body is masked
    // first and then cut to the limit, which keeps a cut from splitting a value before the masking
    // has seen it.
    StatisticsLog::info(learningStatisticsServiceTag,
        u"学习统计API响应: statusCode=" + StatisticsAnswer::statusText(result) + u", body="
            + LogUtils::headOf(
                ApiResponseLog::maskedText(result.body ? std::optional(result.body->toJson()) : std::nullopt),
                HttpUtils::loggedBodyMax));
    if (!StatisticsAnswer::accepted(result, m_session.isCurrent(epoch), learningStatisticsServiceTag, u"学习统计"_qs))
        co_return std::nullopt;
    // The pointer is dereferenced without a test; this relies on the acceptance check above having
    // returned.
    const LearningStatisticsDto &statistics = *result.data();
    StatisticsLog::info(learningStatisticsServiceTag,
        u"学习统计数据解析成功: totalLearnedWords=" + numberText(statistics.totalLearnedWords) + u", totalReviewWords="
            + numberText(statistics.totalReviewWords) + u", continuousLearningDays="
            + numberText(statistics.continuousLearningDays));
    // Saving comes first so that the windows read by the merge already hold today. If the write
    // fails, the merge still shows today's figures, because it puts them over the stored or empty
    // record of that date.
    saveTodayDataToLocal(statistics);
    co_return mergeWithLocalData(statistics);
}

void LearningStatisticsService::saveTodayDataToLocal(const LearningStatisticsDto &statistics)
{
    const LearningDayRecordDto today = todayRecord(statistics);
    m_storage.saveTodayData(today);
    StatisticsLog::info(
        learningStatisticsServiceTag, u"今日数据已保存到本地: date=" + today.date + u", wordCount=" + numberText(today.wordCount));
}

// Only the two day lists change; totals, memory curve and time slots stay the server's.
LearningStatisticsDto LearningStatisticsService::mergeWithLocalData(const LearningStatisticsDto &statistics) const
{
    const LearningDayRecordDto today = todayRecord(statistics);
    LearningStatisticsDto merged = statistics;
    merged.recentSevenDays = withToday(m_storage.getRecentSevenDays(), today);
    merged.learningCalendar = withToday(m_storage.getLearningCalendar(), today);
    StatisticsLog::info(learningStatisticsServiceTag,
        u"数据合并完成: recentSevenDays=" + numberText(merged.recentSevenDays.size()) + u", learningCalendar="
            + numberText(merged.learningCalendar.size()));
    return merged;
}

// The storage looks up the user id itself, so this has to run while the session still gives one;
// with an empty id nothing is removed.
void LearningStatisticsService::clearLocalStorage()
{
    m_storage.clearUserData();
    StatisticsLog::info(learningStatisticsServiceTag, QStringLiteral("本地存储数据已清除"));
}

double LearningStatisticsService::getTodayProgressPercentage(const LearningStatisticsDto &statistics)
{
    // The cast keeps the division from being cut to whole numbers: 50 words give 25.0. 300 words
    // would give 150 and are held at 100.
    return std::clamp(double(statistics.todayLearnedWords) / todayGoalWords * 100.0, 0.0, 100.0);
}

QList<LearningAchievement> LearningStatisticsService::buildAchievements(const LearningStatisticsDto &statistics)
{
    const qint64 days = statistics.continuousLearningDays;
    const qint64 words = statistics.totalLearnedWords;
    // Without the test for zero a new user would divide by zero. 598 mastered of 1000 learned is
    // 59.8, rounded to 60; the card's text and its unlock test both use the rounded number, so
    // they agree.
    const qint64 mastery = words == 0 ? 0 : std::lround(double(statistics.totalMasteredWords) / double(words) * 100.0);
    const qint64 progress = std::lround(getTodayProgressPercentage(statistics));

    // The values fill the fields by position, in the order LearningAchievement declares them, so
    // reordering those fields would silently swap texts or colours.
    QList<LearningAchievement> cards {
        {u"streak"_qs, u"连续学习"_qs, u"你已连续学习 " + numberText(days) + u" 天", u"local_fire_department"_qs,
            0xFFFF7043, 0xFFFFA270, days >= 1, numberText(days) + u"天"},
        {u"total_words"_qs, u"累计单词"_qs, u"累计学习 " + numberText(words) + u" 个单词", u"library_books"_qs,
            0xFF42A5F5, 0xFF90CAF9, words >= 100, numberText(words)},
        {u"mastery_rate"_qs, u"掌握达人"_qs, u"掌握率达到 " + numberText(mastery) + u"%（已掌握/累计学习）", u"star"_qs,
            0xFFFFD54F, 0xFFFFF59D, mastery >= 60, numberText(mastery) + u"%"},
        {u"today_goal"_qs, u"今日进度"_qs, u"今日目标完成度 " + numberText(progress) + u"%", u"track_changes"_qs,
            0xFF66BB6A, 0xFFA5D6A7, progress >= 100, numberText(progress) + u"%"},
    };
    if (!statistics.timeSlotDistribution.isEmpty()) {
        // Sorted as a copy, since the caller's record must keep its slot order. The sort is
        // stable, so of equal word counts the earlier slot wins: 30, 50, 50 picks the second.
        QList<LearningTimeSlotDto> byWords = statistics.timeSlotDistribution;
        std::stable_sort(byWords.begin(), byWords.end(),
            [](const LearningTimeSlotDto &a, const LearningTimeSlotDto &b) { return a.wordCount > b.wordCount; });
        const QString best = byWords.constFirst().timeSlot;
        cards.append({u"active_slot"_qs, u"最佳时段"_qs, u"你最常在「" + best + u"」高效学习", u"schedule"_qs,
            0xFF7E57C2, 0xFFB39DDB, true, best});
    }
    const QList<LearningDayRecordDto> &week = statistics.recentSevenDays;
    const qint64 learned
        = std::count_if(week.begin(), week.end(), [](const LearningDayRecordDto &d) { return d.hasLearned; });
    // The length test matters for short lists: an empty one has 0 learned of 0 days and would
    // otherwise count as steady. Five learned days of seven show "5/7".
    const bool steady = week.size() >= 7 && learned == week.size();
    cards.append(
        {u"seven_day_consistency"_qs, u"七日稳步"_qs, steady ? u"过去7天坚持每天学习"_qs : u"保持每日学习更稳！"_qs,
            u"verified"_qs, 0xFF26C6DA, 0xFF80DEEA, steady, steady ? u"7/7"_qs : QString(numberText(learned) + u"/7")});
    return cards;
}

// Whole hours drop the minute part: 120 leaves a rest of 0, while 135 splits into 2 hours and 15
// minutes. Zero stays in the first branch and reads "0分钟".
QString LearningStatisticsService::formatLearningDuration(qint64 minutes)
{
    if (minutes < 60)
        return numberText(minutes) + u"分钟";
    const qint64 hours = minutes / 60;
    const qint64 rest = minutes % 60;
    if (rest == 0)
        return numberText(hours) + u"小时";
    return numberText(hours) + u"小时" + numberText(rest) + u"分钟";
}

// Stages outside 0 to 5 share the grey of the default branch, so an unknown stage still gets a
// drawable colour.
QList<int> LearningStatisticsService::getMemoryStageColor(qint64 stage)
{
    switch (stage) {
    case 0:
        return rgb(255, 244, 67);
    case 1:
        return rgb(76, 175, 80);
    case 2:
        return rgb(33, 150, 243);
    case 3:
        return rgb(156, 39, 176);
    case 4:
        return rgb(255, 87, 34);
    case 5:
        return rgb(233, 30, 99);
    default:
        return rgb(158, 158, 158);
    }
}

QList<int> LearningStatisticsService::getTimeSlotColor(const QString &timeSlot)
{
    struct Slot
    {
        const char16_t *word;
        int red, green, blue;
    };
    static constexpr Slot colours[] = {
        {u"早晨", 255, 193, 7},
        {u"上午", 76, 175, 80},
        {u"下午", 33, 150, 243},
        {u"晚上", 156, 39, 176},
        {u"深夜", 63, 81, 181},
    };
    // Matches a word anywhere in the label, so extra text around it does no harm. The table order
    // decides when a label holds two of the words; one with none gets grey.
    for (const Slot &slot : colours) {
        if (timeSlot.contains(QStringView(slot.word)))
            return rgb(slot.red, slot.green, slot.blue);
    }
    return rgb(158, 158, 158);
}
