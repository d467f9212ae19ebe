/*
 * Puts a handler's playback state and current item on the session bus and turns incoming bus calls
 * into the handler's coroutines. Published values are stored in the handler, whose signals make
 * the session recompute the named properties and send those that differ from what it last
 * recorded. Setup order matters: the object is registered before a bus name is requested, so a
 * client that sees the name finds the object behind it.
 */
#include "media_session.h"

#include <QCoreApplication>
#include <QCoroDBus>
#include <QDBusConnection>
#include <QDBusMessage>

namespace {
constexpr QLatin1StringView playerInterface{"org.mpris.MediaPlayer2.Player"};
// RequestName: fail rather than wait in line; 1 = the name is ours.
constexpr uint doNotQueue = 4;
constexpr uint primaryOwner = 1;

QDBusMessage busCall(const QString &method, const QVariantList &arguments)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"), method);
    call.setArguments(arguments);
    return call;
}

// Both parameters are taken by value: the coroutine suspends, so its frame needs copies that
// outlive the caller's arguments.
QCoro::Task<bool> requestName(QDBusConnection bus, QString name)
{
    const QDBusMessage request = busCall(QStringLiteral("RequestName"), {name, doNotQueue});
    const QDBusMessage reply = co_await bus.asyncCall(request, MprisSession::busTimeoutMs);
    // A refusal or timeout arrives as an error reply and counts as not owned. The emptiness test
    // must come before constFirst().
    co_return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
        && reply.arguments().constFirst().toUInt() == primaryOwner;
}
} // namespace

void MediaSessionHandler::publishState(const MediaPlaybackState &state)
{
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT playbackStateChanged();
}

void MediaSessionHandler::publishQueue(const QList<MediaItem> &queue)
{
    m_queue = queue;
}

void MediaSessionHandler::publishItem(const MediaItem &item)
{
    // m_item starts out empty, and an empty optional equals no item, so the first publish emits
    // even for a default-constructed item.
    if (m_item == item)
        return;
    m_item = item;
    Q_EMIT mediaItemChanged();
}

QCoro::Task<> MediaSessionHandler::stop()
{
    MediaPlaybackState idle = m_state;
    idle.ready = false;
    publishState(idle);
    co_return;
}

MprisSession::MprisSession(MediaSessionHandler *handler, QObject *parent) : QObject(parent), m_handler(handler)
{
    // The adaptors become children of the session, which owns them, and must exist before start()
    // registers it with ExportAdaptors.
    new MprisRootAdaptor(this);
    new MprisPlayerAdaptor(this);
    static const QStringList stateNames {QStringLiteral("PlaybackStatus"), QStringLiteral("CanGoNext"),
        QStringLiteral("CanGoPrevious"), QStringLiteral("CanPlay"), QStringLiteral("CanPause")};
    connect(handler, &MediaSessionHandler::playbackStateChanged, this, [this] { announce(stateNames); });
    connect(handler, &MediaSessionHandler::mediaItemChanged, this,
            [this] { announce({QStringLiteral("Metadata")}); });
}

MprisSession::~MprisSession()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterObject(QString(objectPath));
    if (!m_busName.isEmpty())
        bus.asyncCall(busCall(QStringLiteral("ReleaseName"), {m_busName}), busTimeoutMs);
}

QCoro::Task<Result<MprisSession *>> MprisSession::start(MediaSessionHandler *handler, QObject *parent)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        co_return Result<MprisSession *>::failure(QStringLiteral("没有会话总线"));
    // The parent may delete the session while a name request is pending; the QPointer then turns
    // null, hence the check after each wait.
    QPointer<MprisSession> session = new MprisSession(handler, parent);
    if (!bus.registerObject(QString(objectPath), session, QDBusConnection::ExportAdaptors)) {
        delete session;
        co_return Result<MprisSession *>::failure(QStringLiteral("媒体会话对象已被占用"));
    }
    // A second program of ours on the same desktop takes a name of its own.
    const QStringList names {QString(serviceName),
        QString(serviceName) + u".instance" + QString::number(QCoreApplication::applicationPid())};
    for (const QString &name : names) {
        const bool owned = co_await requestName(bus, name);
        if (!session)
            co_return Result<MprisSession *>::failure(QStringLiteral("媒体会话已关闭"));
        if (owned) {
            session->m_busName = name;
            // Replaces the whole map, including anything announce() recorded during the wait. The
            // Can... properties thus have no entry, and the next state change sends them even when
            // they are false.
            session->m_published = {{QStringLiteral("PlaybackStatus"), session->playbackStatus()},
                {QStringLiteral("Metadata"), session->metadata()}};
            co_return Result<MprisSession *>(session.data());
        }
    }
    delete session;
    co_return Result<MprisSession *>::failure(QStringLiteral("会话总线未给出媒体会话名称"));
}

QDBusObjectPath MprisSession::trackPath(const QString &id)
{
    // D-Bus path elements may hold ASCII letters, digits and underscores and may not be empty.
    // "a-1" becomes /queyan/track/a_2d1, an underscore in the id becomes _5f, and an empty id a
    // lone underscore.
    QString path = QStringLiteral("/queyan/track/");
    if (id.isEmpty())
        path += u'_';
    for (const QChar c : id) {
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
            path += c;
        else
            path += u'_' + QString::number(c.unicode(), 16);
    }
    return QDBusObjectPath(path);
}

QString MprisSession::playbackStatus() const
{
    if (!m_handler)
        return QStringLiteral("Stopped");
    const MediaPlaybackState &state = m_handler->playbackState();
    // playing is tested first, so it decides the status whatever ready says.
    if (state.playing)
        return QStringLiteral("Playing");
    return state.ready ? QStringLiteral("Paused") : QStringLiteral("Stopped");
}

QVariantMap MprisSession::metadata() const
{
    if (!m_handler || !m_handler->mediaItem())
        return {{QStringLiteral("mpris:trackid"),
                 QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack")))}};
    const MediaItem &item = *m_handler->mediaItem();
    QVariantMap map {{QStringLiteral("mpris:trackid"), QVariant::fromValue(trackPath(item.id))},
        {QStringLiteral("xesam:title"), item.title},
        {QStringLiteral("xesam:artist"), QStringList {item.artist}}};
    if (item.artUri.isValid())
        map.insert(QStringLiteral("mpris:artUrl"), item.artUri.toString());
    // MPRIS counts in microseconds: 1500 ms is sent as 1500000. An unknown duration leaves the key
    // out.
    if (item.durationMs)
        map.insert(QStringLiteral("mpris:length"), qlonglong(*item.durationMs * 1000));
    return map;
}

bool MprisSession::offers(MediaControl control) const
{
    return m_handler && m_handler->playbackState().controls.contains(control);
}

void MprisSession::request(QCoro::Task<> (MediaSessionHandler::*operation)())
{
    // The member pointer still dispatches virtually, so overrides run. The bus method returns
    // without waiting for the coroutine to end, and a destroyed handler makes this a no-op.
    if (MediaSessionHandler *handler = m_handler)
        QCoro::connect((handler->*operation)(), handler, [] {});
}

void MprisSession::announce(const QStringList &names)
{
    QVariantMap changed;
    for (const QString &name : names) {
        QVariant value;
        if (name == u"PlaybackStatus")
            value = playbackStatus();
        else if (name == u"Metadata")
            value = metadata();
        else if (name == u"CanGoNext")
            value = offers(MediaControl::skipToNext);
        else if (name == u"CanGoPrevious")
            value = offers(MediaControl::skipToPrevious);
        else if (name == u"CanPlay")
            value = offers(MediaControl::play);
        else if (name == u"CanPause")
            value = offers(MediaControl::pause);
        if (m_published.value(name) == value)
            continue;
        m_published.insert(name, value);
        changed.insert(name, value);
    }
    // Values are recorded above even while no name is held, but nothing is sent then; start()
    // records the status and metadata afresh once it has a name.
    if (changed.isEmpty() || m_busName.isEmpty())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(
        QString(objectPath), QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"));
    // The last argument lists properties invalidated without a value; it stays empty because the
    // new values are in the map.
    signal << QString(playerInterface) << changed << QStringList();
    QDBusConnection::sessionBus().send(signal);
}

void MprisPlayerAdaptor::PlayPause()
{
    // Stopped counts like Paused here, so the key also starts playback from idle, by way of
    // playFromSession().
    if (m_session->playbackStatus() == u"Playing")
        Pause();
    else
        Play();
}
