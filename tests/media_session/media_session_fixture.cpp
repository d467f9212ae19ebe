/*
 * Watches and calls the media player over a D-Bus connection of its own and hands the results back
 * as plain Qt values. Requests to the player go through `call`, which sends without blocking and
 * runs the event loop until the answer is there; `property` and `metadata` build on it. Signals
 * come in separately through `onChanged`, so the two recorded lists grow only while events are
 * processed.
 */
#include "media_session_fixture.h"

#include "speech/media_session.h"

namespace {
const QString observerName = QStringLiteral("applet");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
} // namespace

BusObserver::BusObserver()
{
    // The empty service name accepts the signal from any sender on this path. The slot is found by
    // its signature as text, so the types here must match `onChanged`.
    bus().connect(QString(), QString(MprisSession::objectPath), propertiesInterface,
                  QStringLiteral("PropertiesChanged"), this, SLOT(onChanged(QString,QVariantMap,QStringList)));
}

BusObserver::~BusObserver()
{
    bus().disconnect(QString(), QString(MprisSession::objectPath), propertiesInterface,
                     QStringLiteral("PropertiesChanged"), this, SLOT(onChanged(QString,QVariantMap,QStringList)));
    // Comes last, because `bus` would open the connection again if it were asked for after this.
    QDBusConnection::disconnectFromBus(observerName);
}

QDBusConnection BusObserver::bus() const
{
    // Gives the connection already open under this name, or opens it the first time.
    return QDBusConnection::connectToBus(QDBusConnection::SessionBus, observerName);
}

QDBusMessage BusObserver::call(const QString &interface, const QString &method, const QVariantList &arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(
        QString(MprisSession::serviceName), QString(MprisSession::objectPath), interface, method);
    message.setArguments(arguments);
    const QDBusPendingCall pending = bus().asyncCall(message, TestSupport::patienceMs);
    // Waits a second longer than the call's own timeout, so D-Bus normally reports the timeout
    // first.
    if (!QTest::qWaitFor([&pending] { return pending.isFinished(); }, TestSupport::patienceMs + 1000))
        return message.createErrorReply(QStringLiteral("test.Timeout"), QStringLiteral("no answer"));
    return pending.reply();
}

QVariant BusObserver::property(const QString &name, const QString &interface)
{
    const QDBusMessage reply = call(propertiesInterface, QStringLiteral("Get"), {interface, name});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    // `Get` wraps the value in a D-Bus variant, which is taken off here.
    return reply.arguments().constFirst().value<QDBusVariant>().variant();
}

QVariantMap BusObserver::toMap(const QVariant &value)
{
    QVariantMap map;
    if (value.canConvert<QDBusArgument>())
        value.value<QDBusArgument>() >> map;
    else
        map = value.toMap();
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (it->canConvert<QDBusArgument>()) {
            const QDBusArgument argument = it->value<QDBusArgument>();
            // Only string lists are unpacked; other nested types stay as they arrived.
            if (argument.currentSignature() == u"as")
                *it = qdbus_cast<QStringList>(argument);
        }
        // Object paths become strings, so a track id compares as text.
        if (it->canConvert<QDBusObjectPath>() && it->userType() == qMetaTypeId<QDBusObjectPath>())
            *it = it->value<QDBusObjectPath>().path();
    }
    return map;
}

QVariantMap BusObserver::metadata()
{
    return toMap(property(QStringLiteral("Metadata")));
}

bool BusObserver::isPlayerOnBus()
{
    // Asks the bus itself, not the player, so an answer comes even when no player is registered.
    QDBusMessage message = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    message << QString(MprisSession::serviceName);
    const QDBusPendingCall pending = bus().asyncCall(message, TestSupport::patienceMs);
    (void)QTest::qWaitFor([&pending] { return pending.isFinished(); }, TestSupport::patienceMs + 1000);
    const QDBusMessage reply = pending.reply();
    return !reply.arguments().isEmpty() && reply.arguments().constFirst().toBool();
}

void BusObserver::onChanged(const QString &interface, const QVariantMap &changed, const QStringList &)
{
    // Other interfaces on the same path announce their changes through this signal too.
    if (interface != u"org.mpris.MediaPlayer2.Player")
        return;
    // A signal names just what changed, so each property is looked for by itself, and one signal
    // can add to both lists.
    if (changed.contains(QStringLiteral("Metadata")))
        trackIds.append(toMap(changed.value(QStringLiteral("Metadata"))).value(QStringLiteral("mpris:trackid")).toString());
    if (changed.contains(QStringLiteral("PlaybackStatus")))
        statuses.append(changed.value(QStringLiteral("PlaybackStatus")).toString());
}
