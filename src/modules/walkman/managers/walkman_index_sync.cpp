/*
 * Maps the media session's queue position back to a word index and signals when the word changes.
 * Subscribing turns the queue into a table of word indexes and starts a poll; each tick compares
 * the service's playing flag and position with the last values seen, so listeners hear of changes
 * and not of ticks. A switch by the user opens a short window in which positions are ignored,
 * while playing changes still get through.
 */
#include "walkman_index_sync.h"

#include "framework/clock.h"
#include "logging/log_utils.h"
#include "speech/app_audio_service.h"

#include <QStringList>

namespace {
const QString walkmanSyncTag = QStringLiteral("WalkmanIndexSyncManager");

void syncLog(const QString &message)
{
    LogUtils::printLog(walkmanSyncTag, message);
}

// Leaves the pointer empty at once, while deleteLater() puts off the deletion until control is
// back in the event loop.
void stopTimer(QPointer<ClockTimer> &timer)
{
    if (timer) {
        timer->stop();
        timer->deleteLater();
    }
    timer.clear();
}
} // namespace

WalkmanIndexSyncManager::WalkmanIndexSyncManager(std::function<int()> wordCount, QObject *parent)
    : QObject(parent), m_wordCount(std::move(wordCount))
{
}

void WalkmanIndexSyncManager::subscribeToService(const QList<QueueItem> &items)
{
    if (!AppAudioService::to()) {
        syncLog(QStringLiteral("前台服务未注册，跳过订阅"));
        return;
    }
    stopTimer(m_poll);
    m_queueToWordIndex.clear();
    m_queueToWordIndex.reserve(items.size());
    for (const QueueItem &item : items) {
        bool parsed = false;
        const int index = item.value(QStringLiteral("wordIndex")).toInt(&parsed);
        // An item without a usable index still takes its place as -1, so table and queue positions
        // stay aligned; handleWordIndexChange() passes over negatives.
        m_queueToWordIndex.append(parsed ? index : -1);
    }
    // With no word remembered, the first poll signals even if the new queue starts on the word
    // synced last.
    m_lastSyncedWordIndex = -1;
    m_lastServicePlaying = false;
    QStringList head;
    for (int i = 0; i < std::min<qsizetype>(10, m_queueToWordIndex.size()); ++i)
        head.append(QString::number(m_queueToWordIndex.at(i)));
    syncLog(u" 启动轮询同步: 队列长度=" + QString::number(items.size()) + u", 单词数="
            + QString::number(m_wordCount()) + u", 映射=[" + head.join(u", ") + u"]...");
    // The first sync runs now, not one period later.
    pollAndSync();
    m_poll = Timers::every(pollMs, this, [this] { pollAndSync(); });
    syncLog(QStringLiteral("轮询同步已启动 (周期: 200ms)"));
}

void WalkmanIndexSyncManager::pollAndSync()
{
    const AppAudioService *service = AppAudioService::to();
    if (!service)
        return;
    const bool playing = service->isPlaying();
    if (playing != m_lastServicePlaying) {
        m_lastServicePlaying = playing;
        syncLog(u"[轮询] 播放状态变化: " + QString::fromLatin1(playing ? "true" : "false"));
        Q_EMIT servicePlayingChanged(playing);
    }
    // Several items share a word: for a table of [3, 3, 3, 4], positions 0 to 2 signal word 3 once
    // and position 3 signals word 4.
    const int position = service->currentQueueIndex();
    if (position >= 0 && position < m_queueToWordIndex.size())
        handleWordIndexChange(m_queueToWordIndex.at(position));
}

void WalkmanIndexSyncManager::handleWordIndexChange(int index)
{
    // Returning before m_lastSyncedWordIndex changes means a word skipped in the manual window is
    // still signalled by a later poll, if the service is still on it.
    if (m_wordCount() == 0 || m_manualSwitching || index < 0)
        return;
    if (index < m_wordCount() && index != m_lastSyncedWordIndex) {
        m_lastSyncedWordIndex = index;
        syncLog(u" [轮询] 同步单词索引: " + QString::number(index));
        Q_EMIT wordIndexChanged(index);
    }
}

void WalkmanIndexSyncManager::markManualSwitching()
{
    m_manualSwitching = true;
    // Each switch restarts the window: switches at 0 ms and 300 ms keep it closed to syncing until
    // 800 ms.
    stopTimer(m_manualTimer);
    m_manualTimer = Timers::after(manualSwitchMs, this, [this] { m_manualSwitching = false; });
}

void WalkmanIndexSyncManager::unsubscribe()
{
    stopTimer(m_poll);
    stopTimer(m_manualTimer);
    // The timer that would have cleared this flag was just stopped, so it must be cleared by hand
    // or syncing would stay blocked.
    m_manualSwitching = false;
    syncLog(QStringLiteral("🛑 已停止轮询同步"));
}

void WalkmanIndexSyncManager::dispose()
{
    unsubscribe();
    m_queueToWordIndex.clear();
    m_lastSyncedWordIndex = -1;
    m_lastServicePlaying = false;
    syncLog(QStringLiteral("♻️ 资源已清理"));
}
