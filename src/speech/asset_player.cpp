#include "asset_player.h"

#include "framework/clock.h"
#include "logging/log_utils.h"

#include <QAudioOutput>
#include <QFile>
#include <QMediaPlayer>

#include <QCoroSignal>

// One start of a clip: settles once, when the player plays it, fails, takes
// too long, or is stopped first.
class AssetPlayerStart : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    void settle(bool started, const QString &error)
    {
        if (m_settled)
            return;
        m_settled = true;
        Q_EMIT settled(started, error);
    }

Q_SIGNALS:
    void settled(bool started, const QString &error);

private:
    bool m_settled = false;
};

namespace {
const QString assetPlayerTag = QStringLiteral("AssetPlayer");
} // namespace

QUrl AssetPlayer::resolve(const QString &path)
{
    return QUrl(u"qrc:/assets/" + path);
}

void AssetPlayer::finish(AssetEnd end)
{
    if (m_playing.isEmpty())
        return;
    const QString path = std::exchange(m_playing, QString());
    Q_EMIT ended(path, end);
}

MediaAssetPlayer::MediaAssetPlayer(QObject *parent)
    : AssetPlayer(parent)
{
}

MediaAssetPlayer::~MediaAssetPlayer()
{
    // Whoever waits for a start or an end hears of it before the player goes.
    abandonStart(QStringLiteral("播放器已释放"));
    finish(AssetEnd::Stopped);
}

void MediaAssetPlayer::ensurePlayer()
{
    if (m_player)
        return;
    m_player = new QMediaPlayer(this);
    m_output = new QAudioOutput(this);
    m_player->setAudioOutput(m_output);
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, [this] {
        if (m_start && isRunning())
            m_start->settle(true, {});
    });
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia)
            finish(AssetEnd::Finished);
        else if (status == QMediaPlayer::InvalidMedia)
            abandonStart(QStringLiteral("无法解码录音"));
        else if (m_start && isRunning())
            m_start->settle(true, {});
    });
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString &message) {
        abandonStart(message);
        finish(AssetEnd::Stopped);
    });
}

bool MediaAssetPlayer::isRunning() const
{
    // The player says it plays as soon as it is asked to; the clip plays
    // once it is loaded too.
    const QMediaPlayer::MediaStatus status = m_player->mediaStatus();
    return m_player->playbackState() == QMediaPlayer::PlayingState
           && (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferingMedia
               || status == QMediaPlayer::BufferedMedia);
}

void MediaAssetPlayer::abandonStart(const QString &error)
{
    if (m_start)
        m_start->settle(false, error);
}

void MediaAssetPlayer::stop()
{
    abandonStart(QStringLiteral("播放已停止"));
    // Reported before the player stops, so its own state changes are no end.
    finish(AssetEnd::Stopped);
    if (m_player)
        m_player->stop();
}

QCoro::Task<Status> MediaAssetPlayer::play(QString path)
{
    stop();
    if (!QFile::exists(u":/assets/" + path))
        co_return Status::failure(u"没有这个录音: " + path);
    ensurePlayer();
    // The start belongs to this call, not to the player: its answer reaches
    // the call later (a queued signal), also when the player is gone by then.
    const auto start = std::make_unique<AssetPlayerStart>();
    m_start = start.get();
    Timers::after(startTimeoutMs, start.get(), [start = start.get()] {
        start->settle(false, QStringLiteral("录音未能按时开始播放"));
    });
    m_player->setSource(resolve(path));
    m_player->play();

    QPointer self = this;
    // A clip the player had loaded may play at once, before the await could hear it.
    bool started = isRunning();
    QString error;
    if (!started) {
        std::tie(started, error) = co_await qCoro(start.get(), &AssetPlayerStart::settled);
    }
    // The player's destructor may have settled it: nothing of the player is touched then.
    if (!started)
        co_return Status::failure(error);
    if (!self)
        co_return Status::failure(QStringLiteral("播放器已释放"));
    began(path);
    LogUtils::printLog(assetPlayerTag, u"开始播放录音: " + path);
    co_return Status::success();
}

#include "asset_player.moc"
