/*
 * Plays clips through a single QMediaPlayer, made on first use, and turns its signals into the
 * `isPlaying` and `state` properties. Local files go straight to `startPlayback`; byte streams and
 * downloaded recordings are first written to a temporary file and then take the same path. A
 * waiter is installed before each start and completed by `onTtsCompleted`, where natural end, stop
 * and error meet; `waitForCompletion` listens to it. `m_playGeneration` is shared by streams and
 * stops, so audio asked for before a stop is refused when it arrives late. After `onClose` no
 * player is made again and requests to play return false.
 */
#include "tts_audio_player.h"

#include "framework/clock.h"
#include "framework/completion.h"
#include "logging/log_utils.h"
#include "platform/paths.h"

#include <QAudioOutput>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryFile>

#include <QCoroNetworkReply>

#include <memory>

namespace {
const QString ttsAudioPlayerTag = QStringLiteral("TtsAudioPlayer");

// Deletes through the event loop. The download coroutine can be resumed from inside the reply's
// own `finished` signal, and the reply is a child of its manager: deleting the manager on the spot
// would destroy an object that is still emitting.
struct LaterDeleter
{
    void operator()(QObject *object) const { object->deleteLater(); }
};

// The elapsed time is now minus `startedMs`, both from the same clock: started at 1000 and logged
// at 1250 gives 250ms.
QString perfLine(const QString &what, qint64 startedMs)
{
    const qint64 now = Clock::current().nowMs();
    return u"[性能追踪] " + what + u" - 时间戳: " + QString::number(now) + u", 耗时: "
           + QString::number(now - startedMs) + u"ms";
}
} // namespace

TtsAudioPlayer::~TtsAudioPlayer()
{
    m_isDisposed = true;
}

QString TtsAudioPlayer::tempDirectoryPath()
{
    return Paths::dataDirectory() + QStringLiteral("/tts_temp");
}

QMediaPlayer *TtsAudioPlayer::player()
{
    // Made on first use: the media back end costs start-up time that no clip needs yet.
    if (m_isDisposed)
        return nullptr;
    if (!m_audioPlayer) {
        m_audioPlayer = new QMediaPlayer(this);
        m_output = new QAudioOutput(this);
        m_output->setVolume(1.0);
        m_audioPlayer->setAudioOutput(m_output);
        // States cross into the handlers as int because the header only forward-declares
        // QMediaPlayer, and a nested enum cannot be named from a forward declaration.
        connect(m_audioPlayer, &QMediaPlayer::playbackStateChanged, this,
                [this](QMediaPlayer::PlaybackState state) { onPlaybackState(int(state)); });
        connect(m_audioPlayer, &QMediaPlayer::mediaStatusChanged, this,
                [this](QMediaPlayer::MediaStatus status) { onMediaStatus(int(status)); });
        // An error ends the clip exactly as a normal finish does, so whoever waits for it wakes at
        // once instead of sitting out the time-out. The waiter cannot tell the two apart.
        connect(m_audioPlayer, &QMediaPlayer::errorOccurred, this,
                [this](QMediaPlayer::Error, const QString &message) {
                    if (m_isDisposed)
                        return;
                    LogUtils::printLog(ttsAudioPlayerTag, u"播放出错: " + message);
                    onTtsCompleted();
                });
    }
    return m_audioPlayer;
}

// While `startPlayback` swaps sources, its own `stop()` reports a stopped state. By then the new
// clip's waiter is installed, so letting that event through would complete the new clip before it
// has begun.
void TtsAudioPlayer::onPlaybackState(int state)
{
    if (m_isDisposed || m_switching)
        return;
    switch (QMediaPlayer::PlaybackState(state)) {
    case QMediaPlayer::PlayingState:
        onTtsStarted();
        break;
    case QMediaPlayer::PausedState:
        onTtsPaused();
        break;
    case QMediaPlayer::StoppedState:
        onTtsCompleted();
        break;
    }
}

void TtsAudioPlayer::onMediaStatus(int status)
{
    if (m_isDisposed)
        return;
    const auto mediaStatus = QMediaPlayer::MediaStatus(status);
    // The back end takes a rate only once the media is loaded.
    if (mediaStatus == QMediaPlayer::LoadedMedia || mediaStatus == QMediaPlayer::BufferedMedia)
        m_audioPlayer->setPlaybackRate(m_rate);
    // An end of media can arrive along with a stopped state; `onTtsCompleted` copes with being
    // called when no waiter is left.
    if (mediaStatus == QMediaPlayer::EndOfMedia && !m_switching)
        onTtsCompleted();
    // Any status but loading frees the waiting clip, a failed load included, so a broken file does
    // not block the one after it.
    if (m_pendingSource && mediaStatus != QMediaPlayer::LoadingMedia) {
        // Out of the back end's own signal before the source changes.
        QMetaObject::invokeMethod(this, [this] {
            // Several status changes may each queue this call. The first takes the path and the
            // later ones find nothing; a `stop()` in between empties it too.
            if (m_isDisposed || !m_pendingSource)
                return;
            // Emptied before the call, since `startPlayback` may store the path again if another
            // load has begun meanwhile.
            const QString path = *std::exchange(m_pendingSource, std::nullopt);
            startPlayback(path);
        }, Qt::QueuedConnection);
    }
}

// Reached from the playing state and directly from `resume`, so it must bear running twice for one
// start: a waiter is made only when there is none.
void TtsAudioPlayer::onTtsStarted()
{
    setIsPlaying(true);
    setState(TtsState::playing);
    // Playback that started outside playAudio can be waited for too.
    if (!m_playbackCompleter)
        m_playbackCompleter = new PlaybackWaiter(this);
    LogUtils::printLog(
        ttsAudioPlayerTag, u"[性能追踪] TTS实际开始播放 - 时间戳: " + QString::number(Clock::current().nowMs()));
}

void TtsAudioPlayer::onTtsPaused()
{
    setIsPlaying(false);
    setState(TtsState::paused);
    LogUtils::printLog(ttsAudioPlayerTag, QStringLiteral("TTS暂停"));
}

// The common end for a finished, stopped or failed clip. The properties change before the waiter
// completes, so code that wakes up already sees the stopped state.
void TtsAudioPlayer::onTtsCompleted()
{
    setIsPlaying(false);
    setState(TtsState::stopped);
    if (PlaybackWaiter *waiter = m_playbackCompleter.data()) {
        // Cleared before `complete()`: a slot running inside it may start the next clip and
        // install a new waiter, which clearing afterwards would lose.
        m_playbackCompleter.clear();
        waiter->complete();
        waiter->deleteLater();
    }
    LogUtils::printLog(ttsAudioPlayerTag, QStringLiteral("TTS播放完成"));
}

void TtsAudioPlayer::installWaiter()
{
    // The earlier waiter is dropped, not completed: its clip is being replaced.
    if (m_playbackCompleter)
        m_playbackCompleter->deleteLater();
    m_playbackCompleter = new PlaybackWaiter(this);
}

// True means the clip was accepted, not that it sounds yet: it may still be waiting for a load to
// end. False comes only from a closed player.
bool TtsAudioPlayer::startPlayback(const QString &path)
{
    QMediaPlayer *audio = player();
    if (!audio)
        return false;
    // A new source while the last one still loads can lock the media back
    // end for good (its loading thread and the change wait on each other):
    // the newest clip waits for the load to end.
    if (audio->mediaStatus() == QMediaPlayer::LoadingMedia) {
        // Only one clip can wait. If B and then C are asked for while A loads, C overwrites B and
        // is the one that plays next.
        m_pendingSource = path;
        return true;
    }
    m_pendingSource.reset();
    // The flag covers the stop and the change of source but not `play()`, whose playing state has
    // to reach `onTtsStarted`.
    m_switching = true;
    audio->stop();
    audio->setSource(QUrl::fromLocalFile(path));
    m_switching = false;
    audio->play();
    return true;
}

QCoro::Task<> TtsAudioPlayer::playAudioFile(QString path)
{
    co_await playAudio(std::move(path));
}

QCoro::Task<bool> TtsAudioPlayer::playAudio(QString path)
{
    const qint64 started = Clock::current().nowMs();
    LogUtils::printLog(ttsAudioPlayerTag, u"开始播放音频: " + path);
    const QFileInfo info(path);
    if (!info.exists()) {
        LogUtils::printLog(ttsAudioPlayerTag, u"文件不存在: " + path);
        co_return false;
    }
    if (info.size() == 0) {
        LogUtils::printLog(ttsAudioPlayerTag, u"文件大小为0: " + path);
        co_return false;
    }
    // Installed only after the file checks, so a missing or empty file leaves the running clip and
    // its waiter untouched, and before playback, so the clip's end finds the right waiter.
    installWaiter();
    if (!startPlayback(path)) {
        LogUtils::printLog(ttsAudioPlayerTag, QStringLiteral("播放音频失败: 播放器已关闭"));
        co_return false;
    }
    LogUtils::printLog(ttsAudioPlayerTag, perfLine(QStringLiteral("请求播放"), started));
    co_return true;
}

// With the player at generation 5, a stream of 4 is refused, one of 5 plays, and one of 7 plays
// and moves the player to 7. A `stop()` at 5 moves it to 6, so streams requested under 5 are then
// refused.
QCoro::Task<bool> TtsAudioPlayer::playAudioStream(QByteArray bytes, qint64 generation)
{
    const qint64 started = Clock::current().nowMs();
    if (generation < m_playGeneration) {
        LogUtils::printLog(ttsAudioPlayerTag,
            u"❌ 播放代次过期（generation: " + QString::number(generation) + u", 当前: "
                + QString::number(m_playGeneration) + u"），丢弃音频流");
        co_return false;
    }
    // Raised before the bytes are checked: even an empty newer stream shuts out the older ones.
    if (generation > m_playGeneration) {
        m_playGeneration = generation;
        LogUtils::printLog(ttsAudioPlayerTag, u"更新播放代次: " + QString::number(generation));
    }
    if (bytes.isEmpty()) {
        LogUtils::printLog(ttsAudioPlayerTag, QStringLiteral("音频流数据为空"));
        co_return false;
    }
    if (bytes.size() < minStreamBytes) {
        LogUtils::printLog(ttsAudioPlayerTag, u"音频流大小异常: " + QString::number(bytes.size()) + u" 字节");
        co_return false;
    }
    installWaiter();
    const Result<QString> file = writeTempFile(QStringLiteral("stream_XXXXXX.mp3"), bytes);
    if (!file) {
        LogUtils::printLog(ttsAudioPlayerTag, u"[严重] 写入临时文件失败: " + file.error());
        co_return false;
    }
    LogUtils::printLog(ttsAudioPlayerTag, perfLine(QStringLiteral("临时文件已写入"), started));
    if (!startPlayback(*file)) {
        LogUtils::printLog(ttsAudioPlayerTag, QStringLiteral("播放音频流异常: 播放器已关闭"));
        // Nothing will play this file, so it goes at once rather than by timer.
        QFile::remove(*file);
        co_return false;
    }
    // Counted from the request to play, not from the clip's end.
    removeFileLater(*file, streamFileLifetimeMs, QStringLiteral("临时文件已清理: "), QStringLiteral("清理临时文件失败: "));
    LogUtils::printLog(ttsAudioPlayerTag, perfLine(QStringLiteral("音频流开始播放"), started));
    co_return true;
}

QCoro::Task<bool> TtsAudioPlayer::playUserAudioUrl(QUrl url)
{
    // The coroutine can outlive the player, so `self` is checked after each wait before any member
    // is touched.
    QPointer self = this;
    LogUtils::printLog(ttsAudioPlayerTag, u"[用户音频] 开始播放用户上传音频: " + url.toString());
    const std::optional<QString> file = co_await downloadRemoteAudioToTempFile(url);
    if (!self) {
        // The download succeeded but the player is gone, and with it the timer's owner: the file
        // has to be removed here.
        if (file)
            QFile::remove(*file);
        co_return false;
    }
    if (!file) {
        LogUtils::printLog(ttsAudioPlayerTag, QStringLiteral("[用户音频] 下载音频失败"));
        co_return false;
    }
    const bool played = co_await playAudio(*file);
    if (!self) {
        QFile::remove(*file);
        co_return false;
    }
    const QString deleted = QStringLiteral("[用户音频] 临时文件已删除: ");
    const QString failed = QStringLiteral("[用户音频] 删除临时文件失败: ");
    // A recording that did not play gets a delay of 0, which deletes it immediately.
    removeFileLater(*file, played ? recordingFileLifetimeMs : 0, deleted, failed);
    co_return played;
}

QCoro::Task<std::optional<QString>> TtsAudioPlayer::downloadRemoteAudioToTempFile(QUrl url)
{
    QPointer self = this;
    if (const Result<QString> directory = ensureTempDirectory(); !directory)
        co_return std::nullopt;

    QNetworkRequest request(url);
    // Asks for the body uncompressed, so the bytes counted against the size limit are those that
    // end up in the file.
    request.setRawHeader("accept-encoding", "identity");
    // Reads the recording itself: it is cut off while it streams once it grows past the limit.
    // The request owns its client, so it finishes cleanly even when the player goes first.
    std::unique_ptr<QNetworkAccessManager, LaterDeleter> network(new QNetworkAccessManager);
    QNetworkReply *reply = network->get(request);
    // Both cut-offs end in `abort()`, which leaves the same error on the reply; these flags
    // remember which one it was. They are shared because the callbacks and the coroutine all use
    // them.
    struct Cut
    {
        bool timedOut = false;
        bool tooLarge = false;
    };
    auto cut = std::make_shared<Cut>();
    Timers::after(recordingTimeoutMs, reply, [reply, cut] {
        cut->timedOut = true;
        reply->abort();
    });
    // `total` is -1 when the server names no length, and then only the received count can trip the
    // limit. A known length over 20,971,520 bytes stops the download at the first progress report;
    // exactly that size passes.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply, cut](qint64 received, qint64 total) {
        if (received > maxRecordingBytes || total > maxRecordingBytes) {
            cut->tooLarge = true;
            reply->abort();
        }
    });
    // `abort()` also makes the reply finish, so a cut-off download resumes here as well.
    co_await reply;
    reply->deleteLater();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Tested before the status code, because a download cut off midway may already carry a 200.
    if (cut->timedOut || cut->tooLarge) {
        LogUtils::printLog(ttsAudioPlayerTag,
            cut->timedOut ? u"[用户音频] 下载异常: 下载超时"_qs : u"[用户音频] 下载异常: 文件过大"_qs);
        co_return std::nullopt;
    }
    if (status.isValid() && status.toInt() != 200) {
        LogUtils::printLog(ttsAudioPlayerTag, u"[用户音频] 下载失败，状态码: " + QString::number(status.toInt()));
        co_return std::nullopt;
    }
    // No status at all means that no HTTP answer came, even if the reply reports no error.
    if (reply->error() != QNetworkReply::NoError || !status.isValid()) {
        LogUtils::printLog(ttsAudioPlayerTag, u"[用户音频] 下载异常: " + reply->errorString());
        co_return std::nullopt;
    }
    const QByteArray body = reply->readAll();
    // Everything since the request used only locals; writing the file needs the player's members
    // again.
    if (!self)
        co_return std::nullopt;
    const Result<QString> file = writeTempFile(QStringLiteral("user_XXXXXX.m4a"), body);
    if (!file) {
        LogUtils::printLog(ttsAudioPlayerTag, u"[用户音频] 下载异常: " + file.error());
        co_return std::nullopt;
    }
    LogUtils::printLog(ttsAudioPlayerTag,
        u"[用户音频] 已下载到临时文件: " + *file + u", 大小: " + QString::number(body.size()) + u" 字节");
    co_return *file;
}

// The remembered path is checked on each call, because the folder can be removed while the program
// runs; it is then made again.
Result<QString> TtsAudioPlayer::ensureTempDirectory()
{
    if (m_tempDirPath) {
        if (QFileInfo(*m_tempDirPath).isDir())
            return *m_tempDirPath;
        LogUtils::printLog(ttsAudioPlayerTag, u"[目录修复] 缓存的临时目录已被清理: " + *m_tempDirPath);
        m_tempDirPath.reset();
    }
    const QString path = tempDirectoryPath();
    if (!QFileInfo(path).isDir())
        LogUtils::printLog(ttsAudioPlayerTag, u"[目录修复] 临时目录不存在，重新创建: " + path);
    // The clips written here are played: only from a folder of the user's alone.
    if (!Paths::ownFolder(path)) {
        LogUtils::printErrorStack(u"确保临时目录存在失败: 无法创建临时目录"_qs, LogUtils::currentStack(),
                                  QStringLiteral("TtsAudioPlayer._ensureTempDirectory"));
        return Result<QString>::failure(QStringLiteral("无法创建临时目录"));
    }
    // Remembered only after success, so a failed attempt is tried afresh on the next call.
    m_tempDirPath = path;
    return path;
}

Result<QString> TtsAudioPlayer::writeTempFile(const QString &pattern, const QByteArray &bytes)
{
    const Result<QString> directory = ensureTempDirectory();
    if (!directory)
        return directory;
    // A name of its own per file: two clips in one millisecond never share one.
    QTemporaryFile file(*directory + u'/' + pattern);
    // The file must outlive this local object. From here on the caller has to delete it.
    file.setAutoRemove(false);
    if (!file.open())
        return Result<QString>::failure(file.errorString());
    const QString path = file.fileName();
    const qint64 written = file.write(bytes);
    // Flushing brings a failed write to light here, before the file is handed on for playing.
    const bool flushed = file.flush();
    file.close();
    if (written < 0 || !flushed || !QFileInfo::exists(path)) {
        QFile::remove(path);
        return Result<QString>::failure(file.errorString());
    }
    if (QFileInfo(path).size() != bytes.size())
        LogUtils::printLog(ttsAudioPlayerTag,
            u"临时文件大小不一致: " + QString::number(QFileInfo(path).size()) + u" / " + QString::number(bytes.size()));
    return path;
}

// A delay of zero or less deletes right away. A file that is already gone is passed over without a
// log line.
void TtsAudioPlayer::removeFileLater(const QString &path, qint64 delayMs, const QString &doneText,
                                     const QString &failedText)
{
    const auto remove = [path, doneText, failedText] {
        if (!QFileInfo::exists(path))
            return;
        LogUtils::printLog(ttsAudioPlayerTag, (QFile::remove(path) ? doneText : failedText) + path);
    };
    if (delayMs <= 0)
        remove();
    else
        Timers::after(delayMs, this, remove);
}

void TtsAudioPlayer::stop()
{
    // Dropped first, or a status change caused by the stop could start the waiting clip.
    m_pendingSource.reset();
    ++m_playGeneration;
    // Uses the member rather than `player()`, so that a stop never creates the media back end.
    if (QMediaPlayer *audio = m_isDisposed ? nullptr : m_audioPlayer)
        audio->stop();
    // Called directly because a player that is already stopped reports no change, while a waiter
    // may still stand for a clip that was waiting to load.
    onTtsCompleted();
    LogUtils::printLog(ttsAudioPlayerTag, QStringLiteral("显式停止：重置进度并完成等待，清空当前播放文本"));
}

// Leaves the waiter and the generation alone: a running `waitForCompletion` keeps counting its
// time-out during the pause.
void TtsAudioPlayer::pause()
{
    QMediaPlayer *audio = m_isDisposed ? nullptr : m_audioPlayer;
    if (!audio) {
        LogUtils::printLog(ttsAudioPlayerTag, QStringLiteral("暂停播放失败: 没有正在播放的音频"));
        return;
    }
    audio->pause();
    onTtsPaused();
}

void TtsAudioPlayer::resume()
{
    // With nothing loaded there is nothing to resume: the flags stay as they are.
    QMediaPlayer *audio = m_isDisposed ? nullptr : m_audioPlayer;
    if (!audio || audio->source().isEmpty()) {
        LogUtils::printLog(ttsAudioPlayerTag, QStringLiteral("继续播放失败: 没有可继续的音频"));
        return;
    }
    audio->play();
    onTtsStarted();
}

QCoro::Task<bool> TtsAudioPlayer::waitForCompletion(qint64 timeoutMs)
{
    if (!m_playbackCompleter)
        co_return true;
    // Ends either way: the waiter's end, or the time-out on the clock.
    const Completion<bool> outcome;
    // Context of both connections. It dies with the coroutine, so whichever of the two comes
    // second finds no receiver. No member is used after the wait, so the player may go meanwhile.
    QObject guard;
    connect(m_playbackCompleter.data(), &PlaybackWaiter::finished, &guard, [outcome] { outcome.resolve(true); });
    Timers::after(timeoutMs, &guard, [outcome] { outcome.resolve(false); });
    const bool completed = co_await outcome;
    co_return completed;
}

// Kept even when no player exists yet; `onMediaStatus` applies it to each clip once loaded, so it
// holds for later clips too.
void TtsAudioPlayer::setPlaybackRate(double rate)
{
    m_rate = rate;
    if (QMediaPlayer *audio = m_isDisposed ? nullptr : m_audioPlayer)
        audio->setPlaybackRate(rate);
    LogUtils::printLog(ttsAudioPlayerTag, u"设置播放速度: " + QString::number(rate));
}

// Shuts out streams still on their way without stopping the clip now playing.
void TtsAudioPlayer::incrementGeneration()
{
    ++m_playGeneration;
    LogUtils::printLog(ttsAudioPlayerTag, u"递增播放代次: " + QString::number(m_playGeneration));
}

void TtsAudioPlayer::setCurrentPlayingText(const QString &text)
{
    LogUtils::printLog(ttsAudioPlayerTag, u"设置当前播放文本: " + (text.isNull() ? u"null"_qs : text));
}

void TtsAudioPlayer::onClose()
{
    // The flag and the disconnect come before the stop, so the stop's own signals no longer reach
    // the handlers.
    m_isDisposed = true;
    if (m_audioPlayer) {
        disconnect(m_audioPlayer, nullptr, this, nullptr);
        m_audioPlayer->stop();
        delete std::exchange(m_audioPlayer, nullptr);
    }
}
