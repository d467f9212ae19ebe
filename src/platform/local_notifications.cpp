/*
 * Shows notifications over the session bus and repeats scheduled ones daily. scheduleDaily() arms
 * a timer that leads to check(), which shows what is due, sets the next day and arms the timer
 * again. m_shown links our ids to the service's, so that a new showing replaces the old one and
 * cancel() can close it.
 */
#include "local_notifications.h"

#include "framework/clock.h"
#include "platform/desktop_entry.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QLoggingCategory>
#include <QCoroDBus>

#include <algorithm>

Q_LOGGING_CATEGORY(lcNotifications, "queyan.LocalNotifications")

namespace {
const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");

QDBusMessage notificationsCall(const QString &method)
{
    return QDBusMessage::createMethodCall(service, path, interface, method);
}

// The first showing after `now`, at `at` on the days after `from`.
QDateTime nextDay(const QDateTime &from, QTime at, const QDateTime &now)
{
    // Due on Monday at 09:00 and woken on Wednesday at 10:00, this passes over Tuesday and
    // Wednesday and gives Thursday 09:00. It starts from the wanted time of day, so a showing
    // moved by a clock change does not shift later ones.
    QDate day = from.toLocalTime().date();
    QDateTime next;
    do {
        day = day.addDays(1);
        next = LocalNotifications::onLocalClock(day, at);
    } while (next <= now);
    return next;
}
} // namespace

LocalNotifications::LocalNotifications(QObject *parent) : QObject(parent) {}

LocalNotifications *LocalNotifications::instance()
{
    static LocalNotifications *shared = new LocalNotifications;
    return shared;
}

Status LocalNotifications::initialize()
{
    if (m_initialized)
        return Status::success();
    if (!QDBusConnection::sessionBus().isConnected())
        return Status::failure(QStringLiteral("没有会话总线"));
    m_initialized = true;
    return Status::success();
}

QCoro::Task<Status> LocalNotifications::show(int id, QString title, QString body)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        co_return Status::failure(QStringLiteral("没有会话总线"));
    QDBusMessage notify = notificationsCall(QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), DesktopEntry::name());
    // Remembered before the wait: a cancel() meanwhile raises the number, and the mismatch below
    // shows it.
    const quint64 epoch = m_epochs.value(id);
    // A replaced id of 0 asks for a new notification, and -1 leaves the display time to the
    // service.
    notify << QStringLiteral("雀言坊") << m_shown.value(id, 0u) << DesktopEntry::name() << title << body
           << QStringList() << hints << qint32(-1);
    const QDBusMessage reply = co_await bus.asyncCall(notify, busTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage)
        co_return Status::failure(reply.errorMessage());
    if (reply.arguments().isEmpty())
        co_return Status::success();
    // Stored before the check, because close() looks the service's id up here.
    m_shown.insert(id, reply.arguments().constFirst().toUInt());
    // Cancelled while the service was still answering: it goes again at once.
    if (m_epochs.value(id) != epoch)
        close(id);
    co_return Status::success();
}

void LocalNotifications::scheduleDaily(int id, const QString &title, const QString &body, const QDateTime &first)
{
    // Drops the old timer first, so one id never has two running.
    cancel(id);
    Schedule &schedule = m_schedules[id];
    schedule.title = title;
    schedule.body = body;
    schedule.timeOfDay = first.toLocalTime().time();
    schedule.due = first;
    schedule.timer = new ClockTimer(this);
    connect(schedule.timer, &ClockTimer::timeout, this, [this, id] { check(id); });
    arm(schedule);
}

void LocalNotifications::cancel(int id)
{
    ++m_epochs[id];
    if (auto found = m_schedules.find(id); found != m_schedules.end()) {
        delete found->timer.data();
        m_schedules.erase(found);
    }
    close(id);
}

QDateTime LocalNotifications::onLocalClock(QDate day, QTime at)
{
    QDateTime moment(day, at);
    // If 02:30 is invalid because the clock jumps from 02:00 to 03:00, step 30 reaches 03:00.
    // After 180 minutes the search ends, and the result may be invalid.
    for (int minutes = 1; !moment.isValid() && minutes <= 180; ++minutes)
        moment = QDateTime(day, at.addSecs(minutes * 60));
    return moment;
}

QDateTime LocalNotifications::nextShowing(int id) const
{
    const auto found = m_schedules.constFind(id);
    return found == m_schedules.constEnd() ? QDateTime() : found->due;
}

void LocalNotifications::arm(Schedule &schedule)
{
    const qint64 left = schedule.due.toMSecsSinceEpoch() - Clock::current().nowMs();
    // Ten minutes ahead waits 60 s and looks again, 20 s ahead waits 20 s, and a past time waits
    // 0.
    const qint64 wait = std::clamp<qint64>(left, 0, checkIntervalMs);
    schedule.timer->start(wait);
}

void LocalNotifications::check(int id)
{
    auto found = m_schedules.find(id);
    if (found == m_schedules.end())
        return;
    const QDateTime now = Clock::current().now();
    if (now >= found->due) {
        // Late after a sleep of the machine: shown once, then on the next day it is due.
        found->due = nextDay(found->due, found->timeOfDay, now);
        QCoro::connect(show(id, found->title, found->body), this, [id](const Status &shown) {
            if (!shown)
                qCWarning(lcNotifications) << "定时通知" << id << "发送失败:" << shown.error();
        });
    }
    arm(*found);
}

void LocalNotifications::close(int id)
{
    const auto shown = m_shown.constFind(id);
    if (shown == m_shown.constEnd())
        return;
    QDBusMessage closing = notificationsCall(QStringLiteral("CloseNotification"));
    closing << *shown;
    // Forgotten before the request goes out, so a second close() does nothing; the reply is not
    // awaited.
    m_shown.erase(shown);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected())
        bus.asyncCall(closing, busTimeoutMs);
}
