/*
 * Reports whether desktop notifications can be shown, asking a replaceable source or, without one,
 * the session bus. fromSessionBus() works in two steps: it first asks whether the service name has
 * an owner now and, if not, whether the bus could start one. The first yes ends the search; an
 * error reply at either step comes back as a failure rather than as denied.
 */
#include "notification_permission.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QCoroDBus>

namespace {
const QString notificationService = QStringLiteral("org.freedesktop.Notifications");

NotificationPermission::StatusSource &source()
{
    static NotificationPermission::StatusSource current;
    return current;
}

// Addressed to the bus daemon itself, not to the notification service, so asking does not start
// that service.
QDBusMessage busCall(const QString &method)
{
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                          QStringLiteral("org.freedesktop.DBus"), method);
}
} // namespace

QCoro::Task<Result<NotificationPermission::Status>> NotificationPermission::status()
{
    // A copy: the source may be replaced while this one runs (and a lambda
    // coroutine's captures live in it).
    const StatusSource chosen = source();
    if (!chosen)
        co_return co_await fromSessionBus();
    Result<Status> answer = co_await chosen();
    co_return answer;
}

QCoro::Task<Result<NotificationPermission::Status>> NotificationPermission::request()
{
    co_return co_await status();
}

NotificationPermission::StatusSource NotificationPermission::setStatusSource(StatusSource replacement)
{
    return std::exchange(source(), std::move(replacement));
}

QCoro::Task<Result<NotificationPermission::Status>> NotificationPermission::fromSessionBus()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // A missing session bus counts as a plain denied, not as a failure.
    if (!bus.isConnected())
        co_return Status::denied;

    QDBusMessage owned = busCall(QStringLiteral("NameHasOwner"));
    owned << notificationService;
    // The two calls have a timeout of their own, so an answer can take about 4 seconds (twice 2000
    // ms). A timeout arrives as an error message.
    const QDBusMessage ownedReply = co_await bus.asyncCall(owned, busTimeoutMs);
    if (ownedReply.type() == QDBusMessage::ErrorMessage)
        co_return Result<Status>::failure(ownedReply.errorMessage());
    if (!ownedReply.arguments().isEmpty() && ownedReply.arguments().constFirst().toBool())
        co_return Status::granted;

    // Most notification daemons start on their first message.
    const QDBusMessage listReply = co_await bus.asyncCall(busCall(QStringLiteral("ListActivatableNames")), busTimeoutMs);
    if (listReply.type() == QDBusMessage::ErrorMessage)
        co_return Result<Status>::failure(listReply.errorMessage());
    // A reply without arguments reads as an empty list, which ends in denied.
    const QStringList activatable = listReply.arguments().isEmpty() ? QStringList()
                                                                    : listReply.arguments().constFirst().toStringList();
    co_return activatable.contains(notificationService) ? Status::granted : Status::denied;
}
