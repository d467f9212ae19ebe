/*
 * Decides whether a user who stayed away gets a notification, and writes its text. A check passes
 * the switch, the permission, the tracker's stage and the history in that order, and a failing
 * step logs its reason and ends it. The history is the last stage with its time, held in memory,
 * mirrored to the store and loaded at initialisation. It keeps repeated checks within one stage
 * from notifying again. The text depends on the stage, the day and the user's nickname.
 */
#include "user_retention_service.h"

#include "base/session/user_manager.h"
#include "base/sp_service.h"
#include "framework/clock.h"
#include "logging/log_utils.h"
#include "platform/local_notifications.h"
#include "shell/daily_pick.h"
#include "shell/stored_keys.h"
#include "shell/user_activity_tracker.h"

#include <QStringList>

namespace {
const QString userRetentionServiceTag = QStringLiteral("UserRetentionService");

QString timeText(const std::optional<QDateTime> &time)
{
    return time ? time->toString(Qt::ISODateWithMs) : QStringLiteral("null");
}
} // namespace

// Whether the shared manager is wanted is settled here once. A given manager that later reads as
// null is then not silently replaced by the shared one.
UserRetentionService::UserRetentionService(UserManager *users, QObject *parent)
    : Controller(parent), m_users(users), m_sharedUsers(!users)
{
}

UserManager *UserRetentionService::users() const
{
    // The shared instance is looked up on each call rather than kept. The result can be null,
    // which the message code allows for.
    return m_sharedUsers ? UserManager::instance() : m_users.data();
}

void UserRetentionService::onInit()
{
    Controller::onInit();
    if (const SpService *store = SpService::to()) {
        setEnabledValue(storedEnabled.read(store));
        m_lastNotificationTime = StoredKeys::time(store, storedLastTime);
        // The stage is stored as its number, so reordering the values of ChurnStage would change
        // what existing entries mean.
        m_lastStage = ChurnStages::fromIndex(storedLastStage.read(store));
        LogUtils::printLog(userRetentionServiceTag,
            u"召回通知设置已加载: 启用=" + QString::fromLatin1(retentionNotificationEnabled() ? "true" : "false")
                + u", 上次通知时间=" + timeText(m_lastNotificationTime) + u", 上次阶段="
                + (m_lastStage ? ChurnStages::name(*m_lastStage) : QStringLiteral("null")));
    }
    m_channel.ensureReady();
    LogUtils::printLog(userRetentionServiceTag, QStringLiteral("流失召回推送服务已初始化"));
}

QCoro::Task<> UserRetentionService::checkAndSendRetentionNotification()
{
    if (!retentionNotificationEnabled()) {
        LogUtils::printLog(userRetentionServiceTag, QStringLiteral("召回通知已禁用"));
        co_return;
    }
    QPointer self = this;
    const Result<NotificationAccess::Answer> permission = co_await NotificationAccess::requestIfDenied();
    if (!self)
        co_return;
    if (!permission)
        LogUtils::printLog(userRetentionServiceTag, u"请求通知权限失败: " + permission.error());
    // A failed request has already logged its error above; this adds the consequence, which it
    // shares with a plain refusal.
    if (!permission || !permission->granted()) {
        LogUtils::printLog(userRetentionServiceTag, QStringLiteral("通知权限未授予，无法发送召回通知"));
        co_return;
    }
    const UserActivityTracker *tracker = UserActivityTracker::to();
    // Fetched after the wait and not used across another one, so the pointer cannot go stale in
    // between.
    if (!tracker) {
        LogUtils::printLog(userRetentionServiceTag, QStringLiteral("UserActivityTracker 未注册"));
        co_return;
    }
    const ChurnStage stage = tracker->getChurnStage();
    if (stage == ChurnStage::active) {
        LogUtils::printLog(userRetentionServiceTag, QStringLiteral("用户处于活跃状态，无需召回"));
        co_return;
    }
    // Only the most recent stage is compared. After a days3 notice another check at days3 stops
    // here, while one at days7 goes on. Both values must be present, so a cleared history lets the
    // next check through.
    if (m_lastStage && m_lastNotificationTime && *m_lastStage == stage) {
        LogUtils::printLog(userRetentionServiceTag, u"该阶段的召回通知已发送过，跳过: " + ChurnStages::name(stage));
        co_return;
    }
    co_await sendRetentionNotification(stage);
    // Sending waits as well, so the service has to be checked a second time before the history is
    // written.
    if (!self)
        co_return;
    const QDateTime now = Clock::current().now();
    // Time and stage are set together because the repeat test above needs both.
    m_lastNotificationTime = now;
    m_lastStage = stage;
    if (SpService *store = SpService::to()) {
        storedLastTime.write(store, now.toMSecsSinceEpoch());
        storedLastStage.write(store, int(stage));
    }
    LogUtils::printLog(userRetentionServiceTag, u"召回通知已发送: 阶段=" + ChurnStages::name(stage));
}

QCoro::Task<> UserRetentionService::sendRetentionNotification(ChurnStage stage)
{
    if (!m_channel.ensureReady()) {
        LogUtils::printLog(userRetentionServiceTag, QStringLiteral("通知插件未初始化"));
        co_return;
    }
    // Title and text are built before the wait and held in locals, so the lines after it use no
    // member.
    const QString title = titleOf(stage);
    const QString message = generateRetentionMessage(stage);
    const Status shown = co_await m_channel.platform()->show(notificationId, title, message);
    if (shown)
        LogUtils::printLog(userRetentionServiceTag, u"召回通知已发送: " + title + u" - " + message);
    else
        LogUtils::printLog(userRetentionServiceTag, u"发送召回通知失败: " + shown.error());
}

QString UserRetentionService::generateRetentionMessage(ChurnStage stage) const
{
    // The day comes from the replaceable clock; the overload below takes it as an argument, which
    // makes a result repeatable.
    return generateRetentionMessage(stage, Clock::current().now().date());
}

QString UserRetentionService::generateRetentionMessage(ChurnStage stage, QDate day) const
{
    const UserManager *session = users();
    QString nickname = session ? session->getNickname() : QString();
    // Covers both a missing session and a user without a nickname, so no text begins with a bare
    // comma.
    if (nickname.isEmpty())
        nickname = QStringLiteral("同学");
    // Built anew on each call because some entries contain the nickname, which can change between
    // calls.
    QStringList messages;
    switch (stage) {
    case ChurnStage::active:
        // Returns directly, as this stage has one fixed text and no list to pick from.
        return QStringLiteral("快来继续学习俄语吧！");
    case ChurnStage::days3:
        messages = {nickname + u"，想你啦！回来看看你的学习进度吧～", QStringLiteral("您已经3天没来了，单词们都想你了～"),
                    QStringLiteral("学习的脚步不要停，您的俄语水平在等您！"), QStringLiteral("坚持每天学习，才能掌握俄语哦～"),
                    QStringLiteral("您的学习伙伴雀言坊在等你回来！")};
        break;
    case ChurnStage::days7:
        messages = {QStringLiteral("7天未学习，快来复习您的单词吧！"), QStringLiteral("坚持学习7天就能养成习惯，别放弃！"),
                    QStringLiteral("您的学习进度: ■■■■□□□□□□ 继续加油！"), nickname + u"，您的俄语学习计划需要您了",
                    QStringLiteral("已经一周没见面了，单词们都快忘记你啦～")};
        break;
    case ChurnStage::days14:
        messages = {QStringLiteral("新增50+俄语文化课程，快来学习吧！"), QStringLiteral("您喜欢的俄罗斯文学专栏更新了～"),
                    QStringLiteral("独家内容：全新上线"), QStringLiteral("俄语等你来挑战！")};
        break;
    case ChurnStage::days30:
        messages = {QStringLiteral("好久不见！俄语学习内容都更新了很多～"), QStringLiteral("我们很想念你！新的俄语话题等你探索"),
                    QStringLiteral("回来看看吧，俄语世界有很多精彩内容")};
        break;
    case ChurnStage::longInactive:
        messages = {nickname + u"，真的好久不见了！我们都很想你", QStringLiteral("俄语学习之路，期待与你再次相遇"),
                    QStringLiteral("雀言坊一直在这里等你回来"), QStringLiteral("回来看看吧，一切都还在")};
        break;
    }
    // Each stage that reaches this point has filled the list, with three to five texts. A new
    // stage needs its own case, or the list arrives here empty.
    return DailyPick::of(messages, day);
}

// The active stage has no title and yields an empty string; the check returns before sending for
// that stage.
QString UserRetentionService::titleOf(ChurnStage stage)
{
    switch (stage) {
    case ChurnStage::active:
        break;
    case ChurnStage::days3:
        return QStringLiteral("🦢 雀言坊想你啦");
    case ChurnStage::days7:
        return QStringLiteral("📚 学习进度提醒");
    case ChurnStage::days14:
        return QStringLiteral("🎁 专属福利");
    case ChurnStage::days30:
        return QStringLiteral("💝 回归大礼包");
    case ChurnStage::longInactive:
        return QStringLiteral("🌟 我们很想念你");
    }
    return {};
}

void UserRetentionService::setRetentionNotificationEnabled(bool enabled)
{
    // Applied before the store is tried, so the switch works for this run even when saving fails
    // or no store exists.
    setEnabledValue(enabled);
    if (SpService *store = SpService::to()) {
        if (storedEnabled.write(store, enabled))
            LogUtils::printLog(userRetentionServiceTag, QStringLiteral("召回通知设置已保存"));
        else
            LogUtils::printLog(userRetentionServiceTag, QStringLiteral("保存召回通知设置失败: 无法写入存储"));
    }
    LogUtils::printLog(
        userRetentionServiceTag, enabled ? QStringLiteral("召回通知已启用") : QStringLiteral("召回通知已禁用"));
}

QCoro::Task<> UserRetentionService::resetNotificationHistory()
{
    // Memory is cleared along with the keys; otherwise the running service would go on skipping
    // the last stage until a restart.
    m_lastNotificationTime.reset();
    m_lastStage.reset();
    StoredKeys::removeLogged(userRetentionServiceTag, {storedLastTime.key(), storedLastStage.key()}, QStringLiteral("召回通知历史已重置"),
        QStringLiteral("重置通知历史失败"));
    co_return;
}
