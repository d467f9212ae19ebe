/*
 * Keeps the reminder's switch and time in properties, mirrors them to the store and schedules one
 * daily notification from them. Start-up loads the settings and then, like each later change while
 * the switch is on, goes through scheduleReminder. That method and the test reminder both pass
 * canNotify first, which obtains the permission and then a ready platform. These steps can
 * suspend, so the code checks after a wait that the service still exists before it uses a member.
 * The daily and the test notification have separate ids, so neither replaces the other.
 */
#include "study_reminder_service.h"

#include "base/sp_service.h"
#include "framework/clock.h"
#include "logging/log_utils.h"
#include "platform/local_notifications.h"
#include "shell/daily_pick.h"

#include <QPointer>

namespace {
const QString studyReminderServiceTag = QStringLiteral("StudyReminderService");
const QString title = QStringLiteral("🦢 雀言坊学习提醒");

// Pads with a zero to two places, so 5 gives "05" and the log shows 20:05 rather than 20:5.
QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}
} // namespace

void StudyReminderService::onInit()
{
    Controller::onInit();
    // The task is not awaited. It starts running at once, so the settings are loaded before onInit
    // returns, while scheduling may finish later.
    initialize();
}

QCoro::Task<> StudyReminderService::initialize()
{
    // The reminder keeps to the user's own zone: no zone is pinned here.
    loadReminderSettings();
    // Done even when the reminder is off, so that the channel has a platform on which
    // setReminderEnabled(false) can cancel. A failure here is not final, as canNotify tries again.
    m_channel.ensureReady();
    if (reminderEnabled())
        co_await scheduleReminder();
}

QCoro::Task<bool> StudyReminderService::ensureNotificationPermission()
{
    // Only a failed request is logged as an error; a refusal is an ordinary answer. No member is
    // used after this wait, so no guard is needed here.
    const Result<NotificationAccess::Answer> answer = co_await NotificationAccess::requestIfDenied();
    if (!answer) {
        LogUtils::printLog(studyReminderServiceTag, u"请求通知权限失败: " + answer.error());
        co_return false;
    }
    if (answer->requested)
        LogUtils::printLog(studyReminderServiceTag,
            answer->granted() ? QStringLiteral("通知权限已授予") : QStringLiteral("通知权限被拒绝"));
    co_return answer->granted();
}

// The texts are taken by value because the coroutine still needs them after it has been suspended,
// when a caller's temporaries could be gone.
QCoro::Task<bool> StudyReminderService::canNotify(QString refused, QString notReady)
{
    QPointer self = this;
    const bool permitted = co_await ensureNotificationPermission();
    if (!self)
        co_return false;
    if (!permitted) {
        LogUtils::printLog(studyReminderServiceTag, refused);
        co_return false;
    }
    // Comes after the permission, so a refused user gets the refusal line and the platform is not
    // initialised for nothing.
    if (!m_channel.ensureReady()) {
        LogUtils::printLog(studyReminderServiceTag, notReady);
        co_return false;
    }
    co_return true;
}

QCoro::Task<> StudyReminderService::scheduleReminder()
{
    QPointer self = this;
    const bool ready = co_await canNotify(QStringLiteral("通知权限未授予，无法设置提醒"),
                                          QStringLiteral("通知插件未初始化，无法设置提醒"));
    if (!self || !ready)
        co_return;
    LocalNotifications *notifications = m_channel.platform();
    // Cancelled before the switch is looked at, so an earlier schedule goes away in both cases and
    // a new time does not leave the old one beside it.
    notifications->cancel(dailyId);
    // Read again after the wait, because the user may have turned the reminder off while the
    // permission was being asked for.
    if (!reminderEnabled()) {
        LogUtils::printLog(studyReminderServiceTag, QStringLiteral("提醒已禁用，已取消定时提醒"));
        co_return;
    }
    const QDateTime now = Clock::current().now();
    const QDateTime first = firstReminderAfter(now);
    notifications->scheduleDaily(dailyId, title, messageFor(now.date()), first);
    LogUtils::printLog(
        studyReminderServiceTag, u"定时提醒已设置: " + first.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
}

// With 20:00 chosen, 19:30 gives today at 20:00 and 20:30 gives tomorrow at 20:00. Exactly
// 20:00:00.000 still gives today, since the comparison is strict.
QDateTime StudyReminderService::firstReminderAfter(const QDateTime &now) const
{
    const QDateTime local = now.toLocalTime();
    const QTime at(reminderHour(), reminderMinute());
    const QDateTime today = LocalNotifications::onLocalClock(local.date(), at);
    // The next day at the same hour on the user's clock, not 24 hours on.
    return today < local ? LocalNotifications::onLocalClock(local.date().addDays(1), at) : today;
}

// Does not look at the switch, so a test can be sent while the daily reminder is off.
QCoro::Task<> StudyReminderService::sendTestReminder()
{
    QPointer self = this;
    const bool ready = co_await canNotify(QStringLiteral("通知权限未授予，无法发送测试提醒"),
                                          QStringLiteral("通知插件未初始化，无法发送测试提醒"));
    if (!self || !ready)
        co_return;
    const Status shown = co_await m_channel.platform()->show(testId, title, messageFor(Clock::current().now().date()));
    if (shown)
        LogUtils::printLog(studyReminderServiceTag, QStringLiteral("提醒已发送"));
    else
        LogUtils::printLog(studyReminderServiceTag, u"发送提醒失败: " + shown.error());
}

QCoro::Task<> StudyReminderService::setReminderTime(int hour, int minute)
{
    // Both values are checked before either is set, so a bad minute cannot leave a new hour
    // behind.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59) {
        LogUtils::printLog(
            studyReminderServiceTag, u"提醒时间无效: " + QString::number(hour) + u":" + QString::number(minute));
        co_return;
    }
    setReminderHourValue(hour);
    setReminderMinuteValue(minute);
    saveReminderSettings();
    // While the reminder is off the new time is only saved; turning it on later schedules with it.
    if (reminderEnabled())
        co_await scheduleReminder();
}

QCoro::Task<> StudyReminderService::setReminderEnabled(bool enabled)
{
    setReminderEnabledValue(enabled);
    // Saved before scheduling, so the switch stays on even when the permission is then refused,
    // and the next start tries again.
    saveReminderSettings();
    if (enabled) {
        co_await scheduleReminder();
        co_return;
    }
    // Turning off asks for no permission. Without a platform this object has scheduled nothing, so
    // there is nothing to cancel.
    if (LocalNotifications *notifications = m_channel.platform()) {
        notifications->cancel(dailyId);
        LogUtils::printLog(studyReminderServiceTag, QStringLiteral("提醒已禁用，已取消定时提醒"));
    }
}

void StudyReminderService::loadReminderSettings()
{
    const SpService *store = SpService::to();
    if (!store)
        return;
    // Kept as 64-bit values until the range check: 4294967304 cut down to an int would typically
    // become 8 and pass as a valid hour.
    const qint64 hour = storedHour.read(store);
    const qint64 minute = storedMinute.read(store);
    setReminderEnabledValue(storedEnabled.read(store));
    // A stored time out of range would schedule nothing sensible: the defaults stand.
    if (hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59) {
        setReminderHourValue(int(hour));
        setReminderMinuteValue(int(minute));
    } else {
        LogUtils::printLog(studyReminderServiceTag,
            u"加载提醒设置失败: 时间无效 " + QString::number(hour) + u":" + QString::number(minute));
    }
    LogUtils::printLog(studyReminderServiceTag,
        u"提醒设置已加载: 启用=" + QString::fromLatin1(reminderEnabled() ? "true" : "false") + u", 时间="
            + QString::number(reminderHour()) + u":" + twoDigits(reminderMinute()));
}

void StudyReminderService::saveReminderSettings()
{
    SpService *store = SpService::to();
    if (!store)
        return;
    // The chain stops at the first failed write, so a failure can leave the earlier values stored.
    // The properties keep the new values either way.
    const bool saved = storedEnabled.write(store, reminderEnabled()) && storedHour.write(store, reminderHour())
                       && storedMinute.write(store, reminderMinute());
    LogUtils::printLog(studyReminderServiceTag,
        saved ? QStringLiteral("提醒设置已保存") : QStringLiteral("保存提醒设置失败: 无法写入存储"));
}

QString StudyReminderService::messageFor(QDate day)
{
    return DailyPick::of(messages(), day);
}

const QStringList &StudyReminderService::messages()
{
    static const QStringList all{
        QStringLiteral("🦢 雀言坊提醒：您的俄语单词正在排队等待复习，它们已经等得不耐烦了！"),
        QStringLiteral("📚 听说今天还没学习？单词们都在角落里偷偷哭泣呢～"),
        QStringLiteral("🎯 您的待复习单词数量已经突破天际了！快来拯救它们吧！"),
        QStringLiteral("💪 别让俄语单词成为你人生中的未完成事项，现在就开始吧！"),
        QStringLiteral("🌟 学习俄语就像养宠物，不复习它们会忘记你的！"),
        QStringLiteral("🎪 您的单词复习时间到了！再不复习，它们就要离家出走了～"),
        QStringLiteral("🚀 俄语学习进度条：■■■■□□□□□□ 50%，快来继续学习吧！"),
        QStringLiteral("🎨 今天还没学习？您的学习日历上又多了一个空白页～"),
        QStringLiteral("🎭 单词们正在后台排练，就等您来当观众了！"),
        QStringLiteral("🎪 您的俄语单词正在举办\"复习派对\"，快来参加吧！"),
        QStringLiteral("💡 每天进步一点点，俄语水平提升一大步！现在就开始学习吧！"),
        QStringLiteral("🏆 坚持学习是成为俄语大师的第一步，今天也要加油哦！"),
        QStringLiteral("🎯 您的学习目标正在向您招手，快来完成今天的任务吧！"),
        QStringLiteral("✨ 每一次复习都是对知识的巩固，现在就是最好的时机！"),
        QStringLiteral("🌟 学习俄语，让您的语言技能更上一层楼！"),
        QStringLiteral("🦢 雀言坊：主人，您的单词已经堆积如山了，快来清理一下吧！"),
        QStringLiteral("😄 听说学习俄语可以让人变聪明？快来验证一下这个说法吧！"),
        QStringLiteral("🎪 您的待复习单词正在举办\"遗忘大赛\"，快来阻止它们！"),
        QStringLiteral("🎭 单词们说：主人，我们想你了，快来复习我们吧～"),
        QStringLiteral("🎨 今天还没学习？您的学习记录正在画圈圈诅咒您呢～"),
        QStringLiteral("🌊 知识的海洋在等待您，快来遨游吧！"),
        QStringLiteral("🎵 学习俄语就像演奏一首美妙的乐曲，每个单词都是音符～"),
        QStringLiteral("🎬 您的人生剧本中，今天的学习场景还没拍摄呢！"),
        QStringLiteral("🎪 学习俄语是一场精彩的表演，您就是主角！"),
        QStringLiteral("🌟 每一次学习都是对未来的投资，现在就开始吧！"),
    };
    return all;
}
