/*
 * Carries a review count to the launcher icon through three gates in order: the stored switch,
 * launcher support and the notification permission. The first gate that refuses logs why and ends
 * the update, leaving the icon and the remembered count as they were. Switching on sends the
 * remembered count through the same gates, while switching off goes straight to the launcher.
 */
#include "app_badge_service.h"

#include "base/sp_service.h"
#include "logging/log_utils.h"
#include "platform/launcher_badge.h"
#include "shell/notification_access.h"

#include <QPointer>

#include <algorithm>

namespace {
const QString appBadgeServiceTag = QStringLiteral("AppBadgeService");
using PermissionStatus = NotificationPermission::Status;

QString flagText(bool value)
{
    return QString::fromLatin1(value ? "true" : "false");
}
} // namespace

void AppBadgeService::onInit()
{
    Controller::onInit();
    if (const SpService *store = SpService::to()) {
        setBadgeEnabledValue(storedEnabled.read(store));
        LogUtils::printLog(appBadgeServiceTag, u"角标启用状态已加载: " + flagText(badgeEnabled()));
    }
}

QCoro::Task<> AppBadgeService::updateBadge(qint64 count, bool silentUpdate)
{
    if (!badgeEnabled()) {
        LogUtils::printLog(appBadgeServiceTag, QStringLiteral("角标已在设置中关闭，跳过更新"));
        co_return;
    }
    if (!checkBadgeSupport()) {
        LogUtils::printLog(appBadgeServiceTag, QStringLiteral("设备不支持角标，跳过更新"));
        co_return;
    }
    // The service may be destroyed while this coroutine waits, so members are touched again only
    // after this pointer shows that it still exists.
    QPointer self = this;
    const bool permitted = co_await ensureNotificationPermission();
    if (!self)
        co_return;
    if (!permitted) {
        LogUtils::printLog(appBadgeServiceTag, QStringLiteral("通知权限未授予，跳过角标更新"));
        co_return;
    }
    // Kept as given and before the launcher is called, so it survives a failed call: 150 is
    // remembered as 150 and shown as 99, and -3 is shown as 0.
    setReviewWordsCountValue(count);
    if (const Status shown = LauncherBadge::setCount(std::clamp<qint64>(count, 0, maxShown)); !shown) {
        LogUtils::printLog(appBadgeServiceTag, u"更新角标失败: " + shown.error());
        co_return;
    }
    if (count < 1)
        LogUtils::printLog(appBadgeServiceTag, QStringLiteral("清除角标"));
    else
        LogUtils::printLog(
            appBadgeServiceTag, u"更新角标数量: " + QString::number(count) + (silentUpdate ? u" (静默更新)" : u""));
}

QCoro::Task<> AppBadgeService::setReviewWordsCount(qint64 count, bool silentUpdate, const QVariantMap &)
{
    return updateBadge(count, silentUpdate);
}

QCoro::Task<> AppBadgeService::setBadgeEnabled(bool enabled)
{
    // Must precede updateBadge below, which tests this switch first. A failed write is only
    // logged, so the new value still holds for this run.
    setBadgeEnabledValue(enabled);
    if (SpService *store = SpService::to()) {
        if (storedEnabled.write(store, enabled))
            LogUtils::printLog(appBadgeServiceTag, u"角标启用状态已保存: " + flagText(enabled));
        else
            LogUtils::printLog(appBadgeServiceTag, QStringLiteral("保存角标启用状态失败: 无法写入存储"));
    }
    QPointer self = this;
    if (enabled) {
        co_await updateBadge(reviewWordsCount());
        if (!self)
            co_return;
    } else if (const Status cleared = LauncherBadge::setCount(0); cleared) {
        // The clear bypasses updateBadge, which would stop at the switch that is now off. The
        // count drops to 0 only once the launcher took the clear; after a failure the old one
        // stays.
        setReviewWordsCountValue(0);
        LogUtils::printLog(appBadgeServiceTag, QStringLiteral("已清除角标和通知"));
    } else {
        LogUtils::printLog(appBadgeServiceTag, u"清除角标和通知失败: " + cleared.error());
    }
    LogUtils::printLog(appBadgeServiceTag, enabled ? QStringLiteral("角标已启用") : QStringLiteral("角标已禁用"));
}

bool AppBadgeService::checkBadgeSupport()
{
    // A negative answer is kept too: the launcher is asked once in the life of this object.
    if (!m_supportAsked) {
        m_supportAsked = true;
        m_badgeSupported = LauncherBadge::isSupported();
        LogUtils::printLog(appBadgeServiceTag,
            m_badgeSupported ? QStringLiteral("设备支持应用角标") : QStringLiteral("设备不支持应用角标"));
    }
    return m_badgeSupported;
}

QCoro::Task<bool> AppBadgeService::ensureNotificationPermission()
{
    if (m_permissionAsked)
        co_return co_await checkPermissionStatus();
    // Set before the wait, so that a second call made meanwhile reads the status instead of
    // starting another request. A request that fails also counts as asked.
    m_permissionAsked = true;
    const Result<NotificationAccess::Answer> answer = co_await NotificationAccess::requestIfDenied();
    if (!answer) {
        LogUtils::printLog(appBadgeServiceTag, u"请求通知权限失败: " + answer.error());
        co_return false;
    }
    if (!answer->requested) {
        if (answer->granted())
            LogUtils::printLog(appBadgeServiceTag, QStringLiteral("通知权限已授予"));
        co_return answer->granted();
    }
    if (answer->granted())
        LogUtils::printLog(appBadgeServiceTag, QStringLiteral("通知权限已授予，角标功能可用"));
    else if (answer->status == PermissionStatus::permanentlyDenied)
        LogUtils::printLog(appBadgeServiceTag, QStringLiteral("通知权限被永久拒绝，请在系统设置中手动开启"));
    else
        LogUtils::printLog(appBadgeServiceTag, QStringLiteral("通知权限被拒绝"));
    co_return answer->granted();
}

QCoro::Task<bool> AppBadgeService::checkPermissionStatus()
{
    const Result<PermissionStatus> status = co_await NotificationPermission::status();
    // A status that cannot be read counts as not granted.
    if (!status) {
        LogUtils::printLog(appBadgeServiceTag, u"检查通知权限状态失败: " + status.error());
        co_return false;
    }
    co_return *status == PermissionStatus::granted;
}
