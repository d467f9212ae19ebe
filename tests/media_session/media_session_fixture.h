#pragma once

#include "fake_clock.h"
#include "fake_queue_speech.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QObject>
#include <QTest>

#include <memory>

// A second connection to the private bus, as the panel's player applet
// would hold one: asynchronous calls only, since the player answers on this
// same thread. It records the PropertiesChanged signals of the player.
class BusObserver : public QObject
{
    Q_OBJECT

public:
    BusObserver();
    ~BusObserver() override;

    QDBusConnection bus() const;
    // An answer of the player, or an error message.
    QDBusMessage call(const QString &interface, const QString &method, const QVariantList &arguments = {});
    QVariant property(const QString &name, const QString &interface = QStringLiteral("org.mpris.MediaPlayer2.Player"));
    QVariantMap metadata();
    bool isPlayerOnBus();

    // Every "mpris:trackid" and "PlaybackStatus" announced, in order.
    QStringList trackIds;
    QStringList statuses;

    static QVariantMap toMap(const QVariant &value);

private Q_SLOTS:
    void onChanged(const QString &interface, const QVariantMap &changed, const QStringList &invalidated);
};
