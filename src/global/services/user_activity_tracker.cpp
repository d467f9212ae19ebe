#include "user_activity_tracker.h"

#include "base/sp_service.h"
#include "framework/clock.h"
#include "framework/registry.h"
#include "logging/log_utils.h"


QCoro::Task<> UserActivityTracker::recordActivity()
{
    SpService *sp = SpService::to();
    if (!sp)
        co_return;
    const QDateTime now = Clock::current().now();
    const bool stored = sp->setInt(QLatin1String(lastActiveKey), now.toMSecsSinceEpoch())
                        && sp->setInt(QLatin1String(lastAppOpenKey), now.toMSecsSinceEpoch());
    const QString tag = QStringLiteral("UserActivityTracker");
    if (stored)
        LogUtils::printLog(tag, u"用户活跃已记录: " + now.toString(Qt::ISODateWithMs));
    else
        LogUtils::printLog(tag, QStringLiteral("记录用户活跃失败: 无法写入存储"));
}
