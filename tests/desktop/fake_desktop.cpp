/*
 * Plays the desktop's side of the session bus and writes down what the program sends. FakeDesktop
 * puts the notification and screen saver objects on one named connection and listens there for
 * badge signals; the slots then fill public lists that tests read. The destructor undoes the
 * registrations, because the connection outlives the object.
 */
#include "fake_desktop.h"

#include "framework/clock.h"
#include "platform/launcher_badge.h"

namespace {
const QString notificationName = QStringLiteral("org.freedesktop.Notifications");
const QString screenSaverName = QStringLiteral("org.freedesktop.ScreenSaver");
} // namespace

uint FakeNotificationService::Notify(const QString &appName, uint replacesId, const QString &appIcon,
                                     const QString &summary, const QString &body, const QStringList &,
                                     const QVariantMap &hints, int)
{
    // Zero asks for a new id; another value is returned unchanged, so a replacement keeps its id
    // but adds a further entry.
    const uint id = replacesId ? replacesId : m_next++;
    shown.append({id, replacesId, appName, appIcon, summary, body, hints, Clock::current().nowMs()});
    return id;
}

void FakeNotificationService::CloseNotification(uint id)
{
    // Only the id is noted; the entry in shown stays.
    closed.append(id);
}

uint FakeScreenSaver::Inhibit(const QString &, const QString &)
{
    ++inhibits;
    // held has the cookies not yet released, while inhibits counts the calls and never goes down.
    held.insert(m_next);
    return m_next++;
}

void FakeLauncher::onUpdate(const QString &uri, const QVariantMap &properties)
{
    // A missing property reads as 0 or false.
    badges.append({uri, properties.value(QStringLiteral("count")).toLongLong(),
                   properties.value(QStringLiteral("count-visible")).toBool()});
}

QDBusConnection FakeDesktop::bus()
{
    // Qt returns the existing connection when the name is already in use.
    return QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-desktop"));
}

bool FakeDesktop::hasBus()
{
    return !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS") && bus().isConnected();
}

FakeDesktop::FakeDesktop(bool services)
{
    // Objects go up before the names are claimed, so a caller who sees a name finds its object.
    QDBusConnection connection = bus();
    connection.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &notifications,
                              QDBusConnection::ExportAllSlots);
    connection.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &screenSaver,
                              QDBusConnection::ExportAllSlots);
    if (services) {
        connection.registerService(notificationName);
        connection.registerService(screenSaverName);
    }
    // The empty service name accepts the signal from any sender.
    connection.connect(QString(), QLatin1String(LauncherBadge::objectPath), QStringLiteral("com.canonical.Unity.LauncherEntry"),
                       QStringLiteral("Update"), &launcher, SLOT(onUpdate(QString,QVariantMap)));
}

FakeDesktop::~FakeDesktop()
{
    QDBusConnection connection = bus();
    connection.disconnect(QString(), QLatin1String(LauncherBadge::objectPath),
                          QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"), &launcher,
                          SLOT(onUpdate(QString,QVariantMap)));
    connection.unregisterService(notificationName);
    connection.unregisterService(screenSaverName);
    connection.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
    connection.unregisterObject(QStringLiteral("/org/freedesktop/ScreenSaver"));
}
