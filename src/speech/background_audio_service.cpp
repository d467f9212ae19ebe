/*
 * Turns word pairs into a flat queue of speech items and speaks them one after another in a
 * coroutine, with a screen lock requested first. A start builds the queue and launches playChain,
 * which speaks the item at currentIndex, waits for it to end and moves the index on. Starts and
 * stops each take a new ticket from m_run, and a coroutine holding an older one quits at its next
 * check instead of changing shared state. Since the service may be destroyed during an await,
 * coroutines test a QPointer to it before touching members again.
 */
#include "background_audio_service.h"

#include "framework/clock.h"
#include "logging/log_utils.h"
#include "platform/screen_awake_lock.h"
#include "speech/app_audio_service.h"

#include <QPointer>

#include <cmath>

namespace {
const QString backgroundAudioServiceTag = QStringLiteral("BackgroundAudioService");

void backgroundAudioServiceLog(const QString &message)
{
    LogUtils::printLog(backgroundAudioServiceTag, message);
}
} // namespace

// The lock is a child of the service, so QObject ownership frees it.
BackgroundAudioService::BackgroundAudioService(std::shared_ptr<QueueSpeech> speech, QObject *parent)
    : Controller(parent), m_speech(std::move(speech)), m_awake(new ScreenAwakeLock(this))
{
}

BackgroundAudioService::~BackgroundAudioService() = default;

// Pairs lacking either text are dropped, but wordIndex keeps the position in the input list. With
// repeat 2 and three pairs whose second has no Chinese text, the queue holds 8 items with indexes
// "0" and "2". A repeat of zero or less gives an empty queue.
QList<QueueItem> BackgroundAudioService::buildPlayQueue(int repeat, const QList<QueueItem> &pairs)
{
    QList<QueueItem> queue;
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        const QString russian = pairs.at(i).value(QStringLiteral("russian"));
        const QString chinese = pairs.at(i).value(QStringLiteral("chinese"));
        if (russian.isEmpty() || chinese.isEmpty())
            continue;
        const QString wordIndex = QString::number(i);
        const QString wordId = pairs.at(i).value(QStringLiteral("id"));
        for (int r = 0; r < repeat; ++r) {
            queue.append({{QStringLiteral("text"), russian}, {QStringLiteral("language"), QStringLiteral("ru")},
                {QStringLiteral("type"), QStringLiteral("russian")}, {QStringLiteral("wordIndex"), wordIndex},
                {QStringLiteral("wordId"), wordId}});
            queue.append({{QStringLiteral("text"), chinese}, {QStringLiteral("language"), QStringLiteral("zh")},
                {QStringLiteral("type"), QStringLiteral("chinese")}, {QStringLiteral("wordIndex"), wordIndex},
                {QStringLiteral("wordId"), wordId}});
        }
    }
    return queue;
}

qint64 BackgroundAudioService::estimateWaitMs(const QString &text, const QString &language, double rate)
{
    // Words are counted by spaces, so a Chinese text without any counts as one, and so does an
    // empty text.
    const qsizetype words = text.split(u' ').size();
    const double wordsPerMinute = (language == u"zh" ? 200.0 : 120.0) * (1.0 - 0.5 * rate);
    const double seconds = std::ceil(double(words) / wordsPerMinute * 60.0);
    // At rate 0, three Russian words take 3 / 120 * 60 = 1.5 s, rounded up to 2000 ms. Forty words
    // would take 20 s and are cut to 15000 ms.
    return std::clamp<qint64>(qint64(seconds) * 1000, 1000, 15'000);
}

double BackgroundAudioService::playbackProgress() const
{
    // The index names the item being spoken, so the last of four items shows 0.75. The zero check
    // covers the time before a run and after a stop.
    return totalLength() == 0 ? 0.0 : double(currentIndex()) / totalLength();
}

BackgroundPlaybackInfo BackgroundAudioService::getCurrentPlaybackInfo() const
{
    // The values fill the struct by position, so their order must match its field order.
    return {isPlaying(), isWakelockEnabled(), currentText(), currentLanguage(), currentIndex(), totalLength(),
        playbackProgress()};
}

void BackgroundAudioService::notifyLifecycleService(bool playing)
{
    // The lifecycle service lives on a floor above this one: reached by name.
    QObject *lifecycle = Registry::instance().find(QStringLiteral("AppLifecycleService"));
    if (!lifecycle)
        return;
    // The method is looked up by name at run time, so a renamed or non-invokable setAudioPlaying
    // shows up only as this log line.
    if (!QMetaObject::invokeMethod(lifecycle, "setAudioPlaying", Q_ARG(bool, playing)))
        backgroundAudioServiceLog(QStringLiteral("通知生命周期服务失败: 没有 setAudioPlaying"));
}

QCoro::Task<> BackgroundAudioService::startBackgroundPlayback(int repeat, QList<QueueItem> pairs, double speed)
{
    QPointer self = this;
    backgroundAudioServiceLog(u"开始后台播放洗脑模式: " + QString::number(pairs.size()) + u" 个单词，重复 "
        + QString::number(repeat) + u" 次");
    // The run before this one ends at its next check.
    const NewestWins::Ticket run = m_run.next();
    // Replaced only after the new ticket is taken, so an older chain waking up finds itself
    // outdated before it could read this queue with its own progress.
    m_playQueue = buildPlayQueue(repeat, pairs);
    setTotalLength(int(m_playQueue.size()));
    setCurrentIndex(0);
    backgroundAudioServiceLog(u"构建播放队列完成: " + QString::number(m_playQueue.size()) + u" 个音频片段");
    // Nothing to read: no stop would come to let the screen sleep again.
    if (m_playQueue.isEmpty()) {
        // The replaced chain quits without cleaning up, so its playing flag and its lock have to
        // be undone from here.
        if (isPlaying() || m_awake->isEnabled())
            co_await stopBackgroundPlayback();
        co_return;
    }
    // Must be set before playChain starts, because isCurrent refuses every ticket while this is
    // false.
    m_isActive = true;
    const Status awake = co_await m_awake->enable();
    if (!self || !m_run.isCurrent(run))
        co_return;
    if (awake) {
        setWakelockEnabled(true);
        backgroundAudioServiceLog(QStringLiteral("已启用息屏播放"));
    } else {
        // A refused lock is only logged; the run goes on without it.
        backgroundAudioServiceLog(u"启用息屏播放失败: " + awake.error());
    }
    notifyLifecycleService(true);
    // The notified object can run its code inside the call above and may have stopped or restarted
    // playback there.
    if (!isCurrent(run))
        co_return;
    setPlaying(true);
    m_playbackSpeed = speed;
    // The chain runs detached, so this task does not wait for the list to be read to its end.
    QCoro::connect(playChain(run), this, [] {});
}

QCoro::Task<> BackgroundAudioService::playChain(quint64 run)
{
    QPointer self = this;
    // This copy keeps the speech object alive across the awaits even if the service is destroyed
    // meanwhile.
    const std::shared_ptr<QueueSpeech> speech = m_speech;
    while (isCurrent(run) && !m_playQueue.isEmpty()) {
        if (currentIndex() >= m_playQueue.size()) {
            backgroundAudioServiceLog(QStringLiteral("后台播放完成"));
            // The stop takes a ticket of its own, which outdates this chain; nothing may follow
            // but the return.
            co_await stopBackgroundPlayback();
            co_return;
        }
        // Copied, because a stop or a new start can clear or replace the queue while the item is
        // being spoken.
        const QueueItem item = m_playQueue.at(currentIndex());
        const QString text = item.value(QStringLiteral("text"));
        const QString language = item.value(QStringLiteral("language"), QStringLiteral("ru"));
        if (text.isEmpty()) {
            setCurrentIndex(currentIndex() + 1);
            continue;
        }
        // Read anew for each item, so a speed change applies from the next item on, and the time
        // estimate uses the same rate as the speech.
        const double rate = QueueSpeech::rateForSpeed(m_playbackSpeed);
        backgroundAudioServiceLog(u"播放音频 " + QString::number(currentIndex() + 1) + u'/'
            + QString::number(m_playQueue.size()) + u": " + text + u" (" + language + u", "
            + QString::number(m_playbackSpeed) + u"x)");
        setCurrentText(text);
        setCurrentLanguage(language);
        const bool spoken = co_await speech->speak(text, language, rate);
        if (!self || !isCurrent(run))
            co_return;
        if (!spoken) {
            backgroundAudioServiceLog(u"音频播放失败: " + text);
            // The pause keeps a speech engine that fails on every item from racing through the
            // queue; the failed item is then skipped, not retried.
            co_await Timers::sleep(failedItemWaitMs);
        } else {
            co_await waitForTtsCompletion(run, text, language, rate);
        }
        // Without this check an outdated chain would advance the index of the newer run and skip
        // one of its items.
        if (!self || !isCurrent(run))
            co_return;
        setCurrentIndex(currentIndex() + 1);
    }
}

// Polls in two phases: up to 20 * 100 ms = 2 s for playback to begin, then up to 300 * 100 ms = 30
// s for it to end. When the second limit runs out it returns as if the item had ended.
QCoro::Task<> BackgroundAudioService::waitForTtsCompletion(quint64 run, QString text, QString language, double rate)
{
    QPointer self = this;
    const std::shared_ptr<QueueSpeech> speech = m_speech;
    backgroundAudioServiceLog(QStringLiteral("开始等待TTS播放完成"));
    bool started = speech->isPlaying();
    for (int i = 0; !started && i < startPolls; ++i) {
        co_await Timers::sleep(pollMs);
        if (!self)
            co_return;
        started = speech->isPlaying();
    }
    if (!started) {
        backgroundAudioServiceLog(QStringLiteral("TTS未开始播放，使用备用时间估算"));
        // A clip that began and ended between two polls also lands here, since it was never seen
        // playing.
        co_await waitWithTimeEstimation(run, text, language, rate);
        co_return;
    }
    backgroundAudioServiceLog(QStringLiteral("TTS开始播放，等待播放完成"));
    for (int i = 0; i < endPolls && speech->isPlaying(); ++i) {
        co_await Timers::sleep(pollMs);
        if (!self)
            co_return;
        if (!isCurrent(run)) {
            backgroundAudioServiceLog(QStringLiteral("等待被取消"));
            co_return;
        }
    }
    backgroundAudioServiceLog(QStringLiteral("TTS播放完成"));
}

QCoro::Task<> BackgroundAudioService::waitWithTimeEstimation(
    quint64 run, QString text, QString language, double rate)
{
    QPointer self = this;
    const qint64 waitMs = estimateWaitMs(text, language, rate);
    backgroundAudioServiceLog(u"使用时间估算等待: " + QString::number(waitMs) + u"ms ("
        + QString::number(text.split(u' ').size()) + u" 词, rate " + QString::number(rate) + u')');
    // Sleeping in slices lets a stop be noticed within 500 ms. An estimate of 2000 ms takes four
    // slices.
    for (qint64 waited = 0; waited < waitMs; waited += estimateSliceMs) {
        if (!self)
            co_return;
        if (!isCurrent(run)) {
            backgroundAudioServiceLog(QStringLiteral("等待被取消"));
            co_return;
        }
        co_await Timers::sleep(std::min(estimateSliceMs, waitMs - waited));
    }
}

void BackgroundAudioService::updatePlaybackSpeed(double speed)
{
    // A start sets its own speed after waiting for the lock, so a value set during that wait is
    // overwritten.
    m_playbackSpeed = speed;
    backgroundAudioServiceLog(u"TTS语速已更新(rate): " + QString::number(QueueSpeech::rateForSpeed(speed)));
}

QCoro::Task<> BackgroundAudioService::stopBackgroundPlayback()
{
    QPointer self = this;
    backgroundAudioServiceLog(QStringLiteral("停止后台播放"));
    // Cleared before the first await, so a chain woken by the speech stopping already finds its
    // run over and does not speak the next item.
    m_isActive = false;
    // A start while this stop waits owns what follows.
    const NewestWins::Ticket run = m_run.next();
    const std::shared_ptr<QueueSpeech> speech = m_speech;
    co_await speech->stop();
    if (!self || !m_run.isCurrent(run))
        co_return;
    const Status released = co_await m_awake->disable();
    // A newer start needs the lock and the playing state, so the cleanup below is left undone for
    // it.
    if (!self || !m_run.isCurrent(run))
        co_return;
    setWakelockEnabled(false);
    if (released)
        backgroundAudioServiceLog(QStringLiteral("已禁用息屏播放"));
    else
        backgroundAudioServiceLog(u"禁用息屏播放失败: " + released.error());
    notifyLifecycleService(false);
    if (AppAudioService *foreground = AppAudioService::to())
        QCoro::connect(foreground->stopForeground(), foreground, [] {});
    m_playQueue.clear();
    setCurrentIndex(0);
    setTotalLength(0);
    // isPlaying stays true until the speech and the lock have been dealt with, so a caller sees
    // the change only at the end of the stop.
    setPlaying(false);
    setCurrentText({});
}

void BackgroundAudioService::onClose()
{
    // Not awaited: the part up to the first suspension runs at once and ends the run, and the
    // remainder is given up if the service is destroyed first.
    QCoro::connect(stopBackgroundPlayback(), this, [] {});
}
