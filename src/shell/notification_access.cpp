/*
 * Asks for the notification permission where needed and brings up the notification platform on
 * demand; the two parts are independent, and a caller that wants to post uses both.
 */
#include "notification_access.h"

#include "logging/log_utils.h"
#include "platform/local_notifications.h"

QCoro::Task<Result<NotificationAccess::Answer>> NotificationAccess::requestIfDenied()
{
    using Status = NotificationPermission::Status;
    const Result<Status> status = co_await NotificationPermission::status();
    if (!status)
        co_return Result<Answer>::failure(status.error());
    // Any status other than denied is returned as it is, without a request, so the caller still
    // has to test granted().
    if (*status != Status::denied)
        co_return Answer{*status, false};
    const Result<Status> requested = co_await NotificationPermission::request();
    if (!requested)
        co_return Result<Answer>::failure(requested.error());
    co_return Answer{*requested, true};
}

bool NotificationChannel::ensureReady()
{
    if (m_ready)
        return true;
    // Set before initialising, so platform() can return the object even after a failed attempt;
    // only isReady() tells of success.
    m_platform = LocalNotifications::instance();
    if (const ::Status initialized = m_platform->initialize(); !initialized) {
        LogUtils::printLog(m_tag, u"通知插件初始化失败: " + initialized.error());
        return false;
    }
    m_ready = true;
    LogUtils::printLog(m_tag, QStringLiteral("通知插件初始化成功"));
    return true;
}
