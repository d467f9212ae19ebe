/*
 * Keeps the last activity and app-open times in memory and mirrors them to the key-value store as
 * epoch milliseconds. onInit() loads them, recordActivity() sets both to the same moment, and
 * clearActivityData() forgets them. Memory is changed before the store is tried, so the values
 * hold for this run even when no store is open.
 */
#include "user_activity_tracker.h"

#include "base/sp_service.h"
#include "framework/clock.h"
#include "logging/log_utils.h"

namespace {
const QString tag = QStringLiteral("UserActivityTracker");
// 24 * 60 * 60 * 1000 milliseconds, a fixed length that ignores clock changes.
constexpr qint64 dayMs = 86'400'000;

// A stored time of 0 or less is none.
std::optional<QDateTime> storedTime(const SpService &store, const char *key)
{
    const qint64 ms = store.getInt(QLatin1String(key));
    if (ms <= 0)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(ms);
}
} // namespace

void UserActivityTracker::onInit()
{
    Controller::onInit();
    if (const SpService *store = SpService::to()) {
        m_lastActive = storedTime(*store, lastActiveKey);
        m_lastAppOpen = storedTime(*store, lastAppOpenKey);
        if (m_lastActive)
            LogUtils::printLog(tag, u"上次活跃时间: " + m_lastActive->toString(Qt::ISODateWithMs));
        if (m_lastAppOpen)
            LogUtils::printLog(tag, u"上次应用启动时间: " + m_lastAppOpen->toString(Qt::ISODateWithMs));
    }
    LogUtils::printLog(tag, QStringLiteral("用户活跃度追踪服务已初始化"));
}

QCoro::Task<> UserActivityTracker::recordActivity()
{
    // Read once so that both times are identical.
    const QDateTime now = Clock::current().now();
    m_lastActive = now;
    m_lastAppOpen = now;
    SpService *store = SpService::to();
    if (!store)
        co_return;
    // The second key is written only after the first succeeded, and success is logged only when
    // both were.
    const bool stored = store->setInt(QLatin1String(lastActiveKey), now.toMSecsSinceEpoch())
                        && store->setInt(QLatin1String(lastAppOpenKey), now.toMSecsSinceEpoch());
    if (stored)
        LogUtils::printLog(tag, u"用户活跃已记录: " + now.toString(Qt::ISODateWithMs));
    else
        LogUtils::printLog(tag, QStringLiteral("记录用户活跃失败: 无法写入存储"));
}

qint64 UserActivityTracker::getDaysSinceLastActive() const
{
    // 0 therefore means either less than a day or no known activity.
    if (!m_lastActive)
        return 0;
    // Integer division drops the part day: 47 hours are 169,200,000 ms and give 1.
    return (Clock::current().nowMs() - m_lastActive->toMSecsSinceEpoch()) / dayMs;
}

QCoro::Task<> UserActivityTracker::clearActivityData()
{
    m_lastActive.reset();
    m_lastAppOpen.reset();
    SpService *store = SpService::to();
    if (!store)
        co_return;
    if (store->remove(QLatin1String(lastActiveKey)) && store->remove(QLatin1String(lastAppOpenKey)))
        LogUtils::printLog(tag, QStringLiteral("活跃度数据已清除"));
    else
        LogUtils::printLog(tag, QStringLiteral("清除活跃度数据失败: 无法写入存储"));
}
