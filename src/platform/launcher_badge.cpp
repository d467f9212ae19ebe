/*
 * Broadcasts the unread-style count as a session bus signal that names the program's desktop
 * entry, so a launcher can match it to an icon.
 */
#include "launcher_badge.h"

#include "platform/desktop_entry.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QVariantMap>

bool LauncherBadge::isSupported()
{
    return QDBusConnection::sessionBus().isConnected();
}

Status LauncherBadge::setCount(qint64 count)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return Status::failure(QStringLiteral("没有会话总线"));
    QDBusMessage update = QDBusMessage::createSignal(QLatin1String(objectPath),
                                                     QStringLiteral("com.canonical.Unity.LauncherEntry"),
                                                     QStringLiteral("Update"));
    QVariantMap properties;
    properties.insert(QStringLiteral("count"), count);
    // A count of 3 sends true; 0 or a negative one sends false.
    properties.insert(QStringLiteral("count-visible"), count > 0);
    update << DesktopEntry::applicationUri() << properties;
    // A signal has no reply, so success means only that the bus connection took it.
    if (!bus.send(update))
        return Status::failure(bus.lastError().message());
    return Status::success();
}
