/*
 * Asks the desktop's screen saver over D-Bus to hold off, and hands back the cookie it answered
 * with to end that. m_wanted records the wish and changes at once, while m_cookie is set only when
 * a grant has arrived; between the two, disable(), another enable() or the destructor may run. A
 * cookie that arrives too late to be kept is given back.
 */
#include "screen_awake_lock.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QPointer>
#include <QCoroDBus>

namespace {
QDBusMessage screenSaverCall(const QString &method)
{
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.ScreenSaver"),
                                          QStringLiteral("/org/freedesktop/ScreenSaver"),
                                          QStringLiteral("org.freedesktop.ScreenSaver"), method);
}

// Sends without waiting for the reply, so the destructor can use it too.
void uninhibit(uint cookie)
{
    QDBusMessage message = screenSaverCall(QStringLiteral("UnInhibit"));
    message << cookie;
    QDBusConnection::sessionBus().asyncCall(message, ScreenAwakeLock::busTimeoutMs);
}
} // namespace

ScreenAwakeLock::~ScreenAwakeLock()
{
    // The screen saver also lets go when the process ends; this covers an earlier end.
    if (m_cookie)
        uninhibit(*m_cookie);
}

QCoro::Task<Status> ScreenAwakeLock::enable()
{
    if (m_wanted)
        co_return Status::success();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        co_return Status::failure(QStringLiteral("没有会话总线"));
    // Set before the await, so another enable() in the meantime returns success at once rather
    // than sending a second Inhibit.
    m_wanted = true;
    QDBusMessage inhibit = screenSaverCall(QStringLiteral("Inhibit"));
    inhibit << QStringLiteral("雀言坊") << QStringLiteral("后台播放中");
    // The object may be destroyed during the await; members may be touched only after self has
    // been tested.
    QPointer self = this;
    const QDBusMessage reply = co_await bus.asyncCall(inhibit, busTimeoutMs);
    const bool granted = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty();
    if (!self) {
        if (granted)
            uninhibit(reply.arguments().constFirst().toUInt());
        co_return Status::failure(QStringLiteral("已释放"));
    }
    if (!granted) {
        m_wanted = false;
        co_return Status::failure(reply.errorMessage());
    }
    // With on, off, on during the wait, two Inhibit calls are pending: the first granted cookie is
    // kept, the second is given back.
    const uint cookie = reply.arguments().constFirst().toUInt();
    // Switched off (or off and on again) while the screen saver was answering.
    if (!m_wanted || m_cookie)
        uninhibit(cookie);
    else
        m_cookie = cookie;
    co_return Status::success();
}

QCoro::Task<Status> ScreenAwakeLock::disable()
{
    m_wanted = false;
    if (!m_cookie)
        co_return Status::success();
    // Taken out before the await, so neither the destructor nor another disable() returns the same
    // cookie twice, and an enable() in the meantime can store a new one.
    const uint cookie = *std::exchange(m_cookie, std::nullopt);
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusMessage release = screenSaverCall(QStringLiteral("UnInhibit"));
    release << cookie;
    const QDBusMessage reply = co_await bus.asyncCall(release, busTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage)
        co_return Status::failure(reply.errorMessage());
    co_return Status::success();
}
