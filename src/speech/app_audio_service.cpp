/*
 * Reads a list of texts aloud in the background and lets the desktop's media controls steer it.
 * The loop in ForegroundAudioHandler::play walks m_items by m_index; the other methods change the
 * index and flags, then stop or pause the speech, and the loop acts on the change once its pending
 * await returns. AppAudioService builds the handler and media session on first need, forwards
 * calls to the handler and mirrors its signals into properties. Since objects can go away during
 * an await, the coroutines hold a QPointer to themselves or the handler, and a shared copy of the
 * speech.
 */
#include "app_audio_service.h"

#include "framework/clock.h"
#include "logging/log_utils.h"
#include "platform/paths.h"

#include <QFile>
#include <QSaveFile>

namespace {
const QString appAudioServiceTag = QStringLiteral("AppAudioService");
const QString artworkAsset = QStringLiteral(":/lib/assets/images/app_logo_4x.jpg");

void appAudioServiceLog(const QString &message)
{
    LogUtils::printLog(appAudioServiceTag, message);
}

MediaPlaybackState queuePlaying()
{
    using enum MediaControl;
    return {true, true, {skipToPrevious, pause, stop, skipToNext}};
}
MediaPlaybackState pausedByUser()
{
    return {false, true, {MediaControl::play, MediaControl::stop}};
}
MediaPlaybackState loopEnded()
{
    return {false, false, {MediaControl::play, MediaControl::stop}};
}
MediaPlaybackState stopped()
{
    return {false, false, {MediaControl::play}};
}
// Offers stop alone, because startForeground publishes an item for display without putting it in
// m_items.
MediaPlaybackState badgeOnly()
{
    return {true, true, {MediaControl::stop}};
}

// The fallback stands in for a missing key only; a key with an empty value gives the empty value.
QString valueOr(const QueueItem &item, const QString &key, const QString &fallback)
{
    const auto found = item.constFind(key);
    return found == item.cend() ? fallback : *found;
}
} // namespace

ForegroundAudioHandler::ForegroundAudioHandler(std::shared_ptr<QueueSpeech> speech, QUrl artUri, QObject *parent)
    : MediaSessionHandler(parent), m_speech(std::move(speech)), m_artUri(std::move(artUri))
{
}

// `index` must lie within m_items. An item without a language counts as Russian.
MediaItem ForegroundAudioHandler::buildMediaItem(int index) const
{
    const QueueItem &item = m_items.at(index);
    const bool russian = valueOr(item, QStringLiteral("language"), QStringLiteral("ru")) == u"ru";
    return {u"walkman-" + QString::number(index + 1) + u'/' + QString::number(m_items.size()),
        item.value(QStringLiteral("text")), russian ? QStringLiteral("俄语朗读") : QStringLiteral("中文朗读"),
        m_artUri, std::nullopt};
}

// After the last item the index equals the queue's size, and that value is signalled too: a queue
// of 3 ends with 3. The loop's bounds check stops there.
void ForegroundAudioHandler::advance()
{
    ++m_index;
    Q_EMIT queueIndexChanged(m_index);
}

// Gives true when the loop has ended and false after loopEndWaitMs. After a timeout the outcome
// stays in m_loopWaiters, so the loop's end calls resolve on it again.
QCoro::Task<bool> ForegroundAudioHandler::waitForLoopEnd()
{
    if (!m_loopRunning)
        co_return true;
    const Completion<bool> outcome;
    m_loopWaiters.append(outcome);
    QObject guard;
    Timers::after(loopEndWaitMs, &guard, [outcome] { outcome.resolve(false); });
    co_return co_await outcome;
}

QCoro::Task<> ForegroundAudioHandler::setQueue(QList<QueueItem> items, double speed)
{
    QPointer self = this;
    // Cleared before the speech is stopped, so that the old loop, once its await returns, finds it
    // false and leaves instead of speaking another item.
    m_keepPlaying = false;
    if (m_loopRunning) {
        appAudioServiceLog(QStringLiteral("等待旧的播放循环结束..."));
        // The old item need not play on under the new queue.
        co_await m_speech->stop();
        const bool ended = self ? co_await waitForLoopEnd() : true;
        if (!self)
            co_return;
        if (!ended)
            appAudioServiceLog(QStringLiteral("等待旧的播放循环结束超时，继续"));
    }
    m_items = std::move(items);
    m_speed = speed;
    m_index = 0;
    m_paused = false;
    // A loop still waiting takes the new queue from its start, not one past it.
    if (m_loopRunning)
        m_jumpRequested = true;
    Q_EMIT queueIndexChanged(0);
    Q_EMIT playingChanged(false);
    if (!m_items.isEmpty())
        publishItem(buildMediaItem(0));
}

QCoro::Task<> ForegroundAudioHandler::play()
{
    if (m_items.isEmpty())
        co_return;
    m_keepPlaying = true;
    m_paused = false;
    publishState(queuePlaying());
    Q_EMIT playingChanged(true);
    // A running loop goes on by itself now that m_keepPlaying is set again; a second one would
    // speak over it. This path does not resume paused speech.
    if (m_loopRunning)
        co_return;
    QPointer self = this;
    const std::shared_ptr<QueueSpeech> speech = m_speech;
    m_loopRunning = true;
    while (m_keepPlaying) {
        if (m_index >= m_items.size())
            break;
        const QueueItem &item = m_items.at(m_index);
        // Text and language are copied because setQueue or stop can replace m_items during the
        // awaits below, which would leave `item` dangling.
        const QString text = item.value(QStringLiteral("text"));
        const QString language = valueOr(item, QStringLiteral("language"), QStringLiteral("ru"));
        if (text.isEmpty()) {
            advance();
            continue;
        }
        publishItem(buildMediaItem(m_index));
        Q_EMIT queueIndexChanged(m_index);
        // The speed is read anew for each item, so a change made during one item is first heard in
        // the next.
        const bool spoken = co_await speech->speak(text, language, QueueSpeech::rateForSpeed(m_speed));
        if (!self)
            co_return;
        // A jump has already set m_index, so the loop must not advance: after a move from item 2
        // to item 5, advancing would begin with 6. The exchange clears the request so that it
        // counts once.
        if (std::exchange(m_jumpRequested, false))
            continue;
        if (!spoken) {
            advance();
            continue;
        }
        // The outcome of the wait is not examined: after completionTimeoutMs the loop moves on as
        // if the item had finished.
        co_await speech->waitForCompletion(completionTimeoutMs);
        if (!self)
            co_return;
        if (std::exchange(m_jumpRequested, false))
            continue;
        advance();
    }
    // Cleared before the waiters are told. A resumed setQueue reads it, and would otherwise
    // request a jump from a loop that has ended.
    m_loopRunning = false;
    m_jumpRequested = false;
    for (const Completion<bool> &waiter : std::exchange(m_loopWaiters, {}))
        waiter.resolve(true);
    publishState(loopEnded());
    Q_EMIT playingChanged(false);
}

// `target` must be a valid index; the callers check it. Index and flags are set before the speech
// stops, since the stop can wake the loop, which must then find them in place. With no loop
// running, play starts one at the target.
QCoro::Task<> ForegroundAudioHandler::moveTo(int target)
{
    QPointer self = this;
    m_index = target;
    m_keepPlaying = true;
    m_paused = false;
    if (m_loopRunning)
        m_jumpRequested = true;
    const std::shared_ptr<QueueSpeech> speech = m_speech;
    co_await speech->stop();
    if (!self || m_loopRunning)
        co_return;
    co_await play();
}

// Only Russian items match, so for a word queued in both languages the jump lands on its first
// Russian item. Items whose wordIndex is missing or not a number are passed over.
QCoro::Task<> ForegroundAudioHandler::jumpToWordIndex(int wordIndex)
{
    if (m_items.isEmpty())
        co_return;
    const QString wanted = QString::number(wordIndex);
    for (int i = 0; i < m_items.size(); ++i) {
        const QueueItem &item = m_items.at(i);
        bool parsed = false;
        const int index = item.value(QStringLiteral("wordIndex")).toInt(&parsed);
        if (!parsed || index != wordIndex || valueOr(item, QStringLiteral("language"), QStringLiteral("ru")) != u"ru")
            continue;
        Q_EMIT queueIndexChanged(i);
        co_await moveTo(i);
        co_return;
    }
    appAudioServiceLog(u" 找不到 wordIndex=" + wanted + u" 的队列项");
}

QCoro::Task<> ForegroundAudioHandler::skipToNext()
{
    // On an empty queue this compares 0 with -1, so nothing happens, just as on the last item.
    if (m_index < m_items.size() - 1)
        co_await moveTo(m_index + 1);
}

QCoro::Task<> ForegroundAudioHandler::skipToPrevious()
{
    // Once a queue of 3 has run out the index is 3, so this goes back to the last item, index 2.
    if (m_index > 0 && !m_items.isEmpty())
        co_await moveTo(m_index - 1);
}

// The loop is not ended here; it leaves when its pending await returns. A play before that keeps
// the same loop and position.
QCoro::Task<> ForegroundAudioHandler::pause()
{
    m_keepPlaying = false;
    m_paused = true;
    publishState(pausedByUser());
    const std::shared_ptr<QueueSpeech> speech = m_speech;
    co_await speech->pause();
}

// Resuming needs a loop still waiting on the paused clip. If that loop has ended, play starts a
// new one at m_index.
QCoro::Task<> ForegroundAudioHandler::playFromSession()
{
    // A media key has no caller behind it to resume the paused clip.
    const bool resume = m_paused && m_loopRunning;
    const std::shared_ptr<QueueSpeech> speech = m_speech;
    QPointer self = this;
    if (resume)
        co_await speech->resume();
    if (self)
        co_await play();
}

QCoro::Task<> ForegroundAudioHandler::stop()
{
    QPointer self = this;
    m_keepPlaying = false;
    m_paused = false;
    const std::shared_ptr<QueueSpeech> speech = m_speech;
    co_await speech->stop();
    // Waiting lets the loop leave before the queue is cleared under it, though for no longer than
    // loopEndWaitMs.
    if (self && m_loopRunning)
        co_await waitForLoopEnd();
    if (!self)
        co_return;
    m_index = 0;
    m_items.clear();
    publishState(stopped());
    co_await MediaSessionHandler::stop();
}

void ForegroundAudioHandler::showBadgeOnly()
{
    publishState(badgeOnly());
    Q_EMIT playingChanged(true);
}

AppAudioService::AppAudioService(std::shared_ptr<QueueSpeech> speech, QObject *parent)
    : Controller(parent), m_speech(std::move(speech))
{
}

QString AppAudioService::artworkPath()
{
    return Paths::dataDirectory() + QStringLiteral("/now_playing_art.jpg");
}

// Copies the picture out of the program's resources, because the desktop process that shows it
// cannot read a ":/" path. On failure m_artUri stays empty and the session starts without artwork.
void AppAudioService::ensureArtworkPrepared()
{
    if (m_artUri.isValid())
        return;
    QFile asset(artworkAsset);
    if (!asset.open(QIODevice::ReadOnly)) {
        appAudioServiceLog(u"封面图片读取失败: " + asset.errorString());
        return;
    }
    const QByteArray bytes = asset.readAll();
    if (!Paths::ensureDirectory(Paths::dataDirectory())) {
        appAudioServiceLog(QStringLiteral("封面图片目录创建失败"));
        return;
    }
    // QSaveFile replaces the target only on commit, so a failed write leaves no half-written
    // picture there.
    QSaveFile file(artworkPath());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        appAudioServiceLog(u"封面图片写入失败: " + file.errorString());
        return;
    }
    m_artUri = QUrl::fromLocalFile(artworkPath());
}

QCoro::Task<Status> AppAudioService::ensureInitialized()
{
    if (m_handler && m_session)
        co_return Status::success();
    // A second caller while the session starts waits for the first.
    if (m_starting) {
        // Copied, because the first caller resets m_starting before it resolves the completion.
        const Completion<Status> starting = *m_starting;
        co_return co_await starting;
    }
    const Completion<Status> starting;
    m_starting = starting;
    QPointer self = this;
    ensureArtworkPrepared();
    auto *handler = new ForegroundAudioHandler(m_speech, m_artUri, this);
    const Result<MprisSession *> session = co_await MprisSession::start(handler, this);
    if (!self) {
        // Callers waiting on this start must get an answer even though the service is gone. The
        // handler was its child and went with it.
        starting.resolve(Status::failure(QStringLiteral("已关闭")));
        co_return Status::failure(QStringLiteral("已关闭"));
    }
    // Reset before the outcome is known, so that a call after a failure can try again.
    m_starting.reset();
    if (!session) {
        // Without this, each failed attempt would leave another handler as a child of the service.
        delete handler;
        appAudioServiceLog(u"媒体会话启动失败: " + session.error());
        const Status failed = Status::failure(session.error());
        starting.resolve(failed);
        co_return failed;
    }
    m_handler = handler;
    m_session = *session;
    connect(handler, &ForegroundAudioHandler::queueIndexChanged, this, &AppAudioService::setCurrentQueueIndex);
    connect(handler, &ForegroundAudioHandler::playingChanged, this, &AppAudioService::setIsPlaying);
    starting.resolve(Status::success());
    co_return Status::success();
}

QCoro::Task<Status> AppAudioService::startForeground(QString artist, QString title)
{
    QPointer self = this;
    const Status started = co_await ensureInitialized();
    if (!started || !self || !m_handler)
        co_return started;
    const MediaItem item {QStringLiteral("walkman-playing"), title, artist, m_artUri, 60'000};
    m_handler->publishQueue({item});
    m_handler->publishItem(item);
    m_handler->showBadgeOnly();
    co_return Status::success();
}

// Without a handler there is nothing to stop, and no session is started for it.
QCoro::Task<> AppAudioService::stopForeground()
{
    if (QPointer<ForegroundAudioHandler> handler = m_handler)
        co_await handler->stop();
}

QCoro::Task<Status> AppAudioService::startTtsQueue(QList<QueueItem> items, double speed)
{
    QPointer self = this;
    const Status started = co_await ensureInitialized();
    if (!started || !self || !m_handler)
        co_return started;
    QPointer<ForegroundAudioHandler> handler = m_handler;
    co_await handler->setQueue(std::move(items), speed);
    // If the old loop outlived the wait in setQueue, play returns at once and that loop speaks the
    // new queue.
    if (handler)
        co_await handler->play();
    co_return Status::success();
}

QCoro::Task<> AppAudioService::playFromWordIndex(int wordIndex)
{
    if (QPointer<ForegroundAudioHandler> handler = m_handler)
        co_await handler->jumpToWordIndex(wordIndex);
}

QCoro::Task<> AppAudioService::pauseQueue()
{
    if (QPointer<ForegroundAudioHandler> handler = m_handler)
        co_await handler->pause();
}

// Calls play, not playFromSession, so a caller that paused the speech has to resume the clip
// itself.
QCoro::Task<> AppAudioService::resumeQueue()
{
    if (QPointer<ForegroundAudioHandler> handler = m_handler)
        co_await handler->play();
}

void AppAudioService::setQueueSpeed(double speed)
{
    // Before the first start there is no handler and the value is dropped; startTtsQueue brings
    // its own speed.
    if (m_handler)
        m_handler->setSpeed(speed);
}

AppAudioService *AppAudioService::ensureRegistered()
{
    return ensure();
}
