#pragma once

#include "framework/result.h"

#include <QCoroTask>
#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>

#include <optional>

// The controls a media session offers, in the order they are shown.
enum class MediaControl { skipToPrevious, play, pause, stop, skipToNext };

struct MediaPlaybackState
{
    bool playing = false;
    bool ready = false; // false: idle
    QList<MediaControl> controls;
    bool operator==(const MediaPlaybackState &) const = default;
};

struct MediaItem
{
    QString id;
    QString title;
    QString artist;
    QUrl artUri;
    std::optional<qint64> durationMs;
    bool operator==(const MediaItem &) const = default;
};

// The program's side of the desktop's media session: what it publishes (the
// playback state, the queue, the current item) and the requests it answers.
class MediaSessionHandler : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    const MediaPlaybackState &playbackState() const { return m_state; }
    const QList<MediaItem> &queue() const { return m_queue; }
    const std::optional<MediaItem> &mediaItem() const { return m_item; }

    void publishState(const MediaPlaybackState &state);
    void publishQueue(const QList<MediaItem> &queue);
    void publishItem(const MediaItem &item);

    virtual QCoro::Task<> play() { co_return; }
    virtual QCoro::Task<> pause() { co_return; }
    // The base stop: nothing is being processed any more.
    virtual QCoro::Task<> stop();
    virtual QCoro::Task<> skipToNext() { co_return; }
    virtual QCoro::Task<> skipToPrevious() { co_return; }
    // The session's own play request (a media key, the panel's applet).
    virtual QCoro::Task<> playFromSession() { return play(); }

Q_SIGNALS:
    void playbackStateChanged();
    void mediaItemChanged();

private:
    MediaPlaybackState m_state;
    QList<MediaItem> m_queue;
    std::optional<MediaItem> m_item;
};

// Publishes a handler on the session bus as an MPRIS2 player
// (org.mpris.MediaPlayer2 and its Player interface at /org/mpris/MediaPlayer2).
class MprisSession : public QObject
{
    Q_OBJECT

public:
    static constexpr QLatin1StringView objectPath{"/org/mpris/MediaPlayer2"};
    static constexpr QLatin1StringView serviceName{"org.mpris.MediaPlayer2.queyan"};
    static constexpr int busTimeoutMs = 5000;

    // Fails without a session bus, or when the bus gives the program no name.
    static QCoro::Task<Result<MprisSession *>> start(MediaSessionHandler *handler, QObject *parent);
    ~MprisSession() override;

    MediaSessionHandler *handler() const { return m_handler; }
    QString busName() const { return m_busName; }

    // A track id as an object path: letters and digits kept, every other
    // character as "_" and its code in hex.
    static QDBusObjectPath trackPath(const QString &id);
    QString playbackStatus() const;
    QVariantMap metadata() const;
    bool offers(MediaControl control) const;
    // Runs one of the handler's requests to its end, in the background.
    void request(QCoro::Task<> (MediaSessionHandler::*operation)());

private:
    MprisSession(MediaSessionHandler *handler, QObject *parent);
    void announce(const QStringList &names);

    QPointer<MediaSessionHandler> m_handler;
    QString m_busName;
    QVariantMap m_published;
};

class MprisRootAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ canQuit)
    Q_PROPERTY(bool CanRaise READ canRaise)
    Q_PROPERTY(bool HasTrackList READ hasTrackList)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supported)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supported)

public:
    explicit MprisRootAdaptor(MprisSession *session) : QDBusAbstractAdaptor(session) {}
    bool canQuit() const { return false; }
    bool canRaise() const { return false; }
    bool hasTrackList() const { return false; }
    QString identity() const { return QStringLiteral("雀言坊"); }
    QString desktopEntry() const { return QStringLiteral("queyan"); }
    QStringList supported() const { return {}; }

public Q_SLOTS:
    void Raise() {}
    void Quit() {}
};

class MprisPlayerAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    // A map: MPRIS2 sends the track's metadata as a{sv}.
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Rate READ one)
    Q_PROPERTY(double MinimumRate READ one)
    Q_PROPERTY(double MaximumRate READ one)
    Q_PROPERTY(double Volume READ one)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(bool CanGoNext READ canGoNext)
    Q_PROPERTY(bool CanGoPrevious READ canGoPrevious)
    Q_PROPERTY(bool CanPlay READ canPlay)
    Q_PROPERTY(bool CanPause READ canPause)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanControl READ canControl)

public:
    explicit MprisPlayerAdaptor(MprisSession *session) : QDBusAbstractAdaptor(session), m_session(session) {}
    QString playbackStatus() const { return m_session->playbackStatus(); }
    QVariantMap metadata() const { return m_session->metadata(); }
    double one() const { return 1.0; }
    qlonglong position() const { return 0; }
    bool canGoNext() const { return m_session->offers(MediaControl::skipToNext); }
    bool canGoPrevious() const { return m_session->offers(MediaControl::skipToPrevious); }
    bool canPlay() const { return m_session->offers(MediaControl::play); }
    bool canPause() const { return m_session->offers(MediaControl::pause); }
    bool canSeek() const { return false; }
    bool canControl() const { return true; }

public Q_SLOTS:
    void Next() { m_session->request(&MediaSessionHandler::skipToNext); }
    void Previous() { m_session->request(&MediaSessionHandler::skipToPrevious); }
    void Pause() { m_session->request(&MediaSessionHandler::pause); }
    void PlayPause();
    void Stop() { m_session->request(&MediaSessionHandler::stop); }
    void Play() { m_session->request(&MediaSessionHandler::playFromSession); }
    // Clips are too short to seek in.
    void Seek(qlonglong) {}
    void SetPosition(const QDBusObjectPath &, qlonglong) {}
    void OpenUri(const QString &) {}

Q_SIGNALS:
    void Seeked(qlonglong position);

private:
    MprisSession *m_session;
};
