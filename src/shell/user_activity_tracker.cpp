/*
 * Holds the last active and last app-open times in memory, loads them from the store at
 * initialisation and derives the days away from the first. Recording and clearing change memory
 * first and the store second, so both work for the current run without a store. Neither of the two
 * waits for anything, so their work is done when the call returns.
 */
#include "user_activity_tracker.h"

#include "base/sp_service.h"
#include "framework/clock.h"
#include "logging/log_utils.h"
#include "shell/stored_keys.h"

namespace {
const QString userActivityTrackerTag = QStringLiteral("UserActivityTracker");
constexpr qint64 activityDayMs = 86'400'000;

} // namespace

void UserActivityTracker::onInit()
{
    Controller::onInit();
    if (const SpService *store = SpService::to()) {
        m_lastActive = StoredKeys::time(store, storedLastActive);
        m_lastAppOpen = StoredKeys::time(store, storedLastAppOpen);
        if (m_lastActive)
            LogUtils::printLog(userActivityTrackerTag, u"上次活跃时间: " + m_lastActive->toString(Qt::ISODateWithMs));
        if (m_lastAppOpen)
            LogUtils::printLog(
                userActivityTrackerTag, u"上次应用启动时间: " + m_lastAppOpen->toString(Qt::ISODateWithMs));
    }
    LogUtils::printLog(userActivityTrackerTag, QStringLiteral("用户活跃度追踪服务已初始化"));
}

QCoro::Task<> UserActivityTracker::recordActivity()
{
    const QDateTime now = Clock::current().now();
    m_lastActive = now;
    m_lastAppOpen = now;
    SpService *store = SpService::to();
    if (!store)
        co_return;
    // One timestamp goes to both keys; if the first write fails, the second is not tried.
    const bool stored = storedLastActive.write(store, now.toMSecsSinceEpoch())
                        && storedLastAppOpen.write(store, now.toMSecsSinceEpoch());
    if (stored)
        LogUtils::printLog(userActivityTrackerTag, u"用户活跃已记录: " + now.toString(Qt::ISODateWithMs));
    else
        LogUtils::printLog(userActivityTrackerTag, QStringLiteral("记录用户活跃失败: 无法写入存储"));
}

qint64 UserActivityTracker::getDaysSinceLastActive() const
{
    if (!m_lastActive)
        return 0;
    // Counts full 24-hour spans, not calendar dates: 3 days and 23 hours away gives 3, and
    // yesterday evening seen this morning gives 0.
    return (Clock::current().nowMs() - m_lastActive->toMSecsSinceEpoch()) / activityDayMs;
}

QCoro::Task<> UserActivityTracker::clearActivityData()
{
    m_lastActive.reset();
    m_lastAppOpen.reset();
    StoredKeys::removeLogged(userActivityTrackerTag, {storedLastActive.key(), storedLastAppOpen.key()},
        QStringLiteral("活跃度数据已清除"), QStringLiteral("清除活跃度数据失败"));
    co_return;
}
