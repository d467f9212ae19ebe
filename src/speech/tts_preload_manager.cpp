/*
 * Fetches speech clips ahead of playback by asking the facade's preloadAudio for each text.
 * Requests come through preload, which drops texts that need no fetch, runs critical ones directly
 * through execute and puts the others in a sorted queue. processQueue takes one task at a time
 * from that queue, and execute adds throttling and pauses around fetch, which records the ids that
 * ended up cached. The queue, the running ids, the completed ids and the running count are shared
 * by the coroutines, so each keeps a guarded pointer to the manager and checks it after a
 * suspension before touching members again.
 */
#include "tts_preload_manager.h"

#include "framework/clock.h"
#include "logging/log_utils.h"
#include "speech/global_tts_request_throttle.h"
#include "speech/hybrid_tts_service.h"
#include "speech/sherpa_onnx_tts_service.h"

#include <algorithm>

namespace {
const QString ttsPreloadManagerTag = QStringLiteral("TtsPreloadManager");

void ttsPreloadManagerLog(const QString &message)
{
    LogUtils::printLog(ttsPreloadManagerTag, message);
}

void logNoFacade()
{
    LogUtils::printLog(ttsPreloadManagerTag, QStringLiteral("预加载任务异常: 语音服务不可用"),
        QStringLiteral("TtsPreloadManager._executeTask"), LogLevel::Error);
}

// The pause after a task of the engines that ask the application server.
qint64 serverPauseMs(TtsPreloadPriority priority)
{
    // Urgent tasks wait less, so their token comes back sooner. The return after the switch covers
    // a value outside the enum and treats it like low.
    switch (priority) {
    case TtsPreloadPriority::critical:
        return 100;
    case TtsPreloadPriority::high:
        return 200;
    case TtsPreloadPriority::normal:
        return 350;
    case TtsPreloadPriority::low:
        return 500;
    }
    return 500;
}

// The cast goes by number, so both enums must keep the same values for the same urgency.
// Reordering one of them alone would give requests the wrong rank in the throttle.
TtsRequestPriority requestPriorityOf(TtsPreloadPriority priority)
{
    return TtsRequestPriority(int(priority));
}

QString itemText(const QVariantMap &item, const QString &key)
{
    return item.value(key).toString();
}
} // namespace

// This string is the identity used for equality, hashing and the running and completed sets. Text
// "мир" in "ru" without a voice gives "мир:ru:default". Priority and creation time are left out,
// so the same clip asked for at two priorities is one task.
QString TtsPreloadTask::id() const
{
    return text + u':' + language + u':' + (voice.isEmpty() ? QStringLiteral("default") : voice);
}

// Hashes the same id that operator== compares, so equal tasks have equal hashes, as Qt's hashed
// containers require.
size_t qHash(const TtsPreloadTask &task, size_t seed)
{
    return qHash(task.id(), seed);
}

TtsPreloadManager::TtsPreloadManager(QObject *parent) : Controller(parent), m_tts(HybridTtsService::to())
{ }

void TtsPreloadManager::onInit()
{
    // The facade may not have been there at construction, so it is looked up again; preload
    // repeats the lookup for the same reason.
    if (!m_tts)
        m_tts = HybridTtsService::to();
    m_throttle = GlobalTtsRequestThrottle::to();
    m_cleanUpTimer = Timers::every(cleanUpEveryMs, this, [this] { trimCompleted(); });
}

// Emptying the queue also stops the workers from going on: one that finishes its task later finds
// nothing left to take. Tasks already under way are not cancelled here.
void TtsPreloadManager::onClose()
{
    if (m_cleanUpTimer)
        m_cleanUpTimer->stop();
    m_queue.clear();
    m_runningIds.clear();
    m_completedIds.clear();
    m_completedOrder.clear();
    setQueueLength(0);
}

QCoro::Task<> TtsPreloadManager::preload(QString text, QString language, TtsPreloadPriority priority, QString voice)
{
    if (text.isEmpty())
        co_return;
    QPointer<TtsPreloadManager> self = this;
    if (!m_tts)
        m_tts = HybridTtsService::to();
    if (!m_tts) {
        logNoFacade();
        co_return;
    }
    // The engine is read once here to decide whether to fetch at all. execute reads it again,
    // since a queued task may start after the user has switched.
    const TtsEngineType engine = m_tts->currentEngine();
    if (engine == TtsEngineType::sherpaOnnx) {
        // Offline clips are made when spoken; a missing pack means the cloud serves.
        QPointer<SherpaOnnxTtsService> sherpa = SherpaOnnxTtsService::to();
        if (sherpa) {
            // This suspends, so the manager may be gone afterwards. A ready model ends the
            // request; otherwise it goes on like one for a cloud engine.
            const bool ready = co_await sherpa->isModelReady(language);
            if (!self)
                co_return;
            if (ready)
                co_return;
        }
    }
    if (engine == TtsEngineType::system)
        co_return;

    // "default" names no voice: both forms are one task.
    const TtsPreloadTask task {text, language, voice == u"default" ? QString() : voice, priority,
        QDateTime::fromMSecsSinceEpoch(Clock::current().nowMs())};
    const QString id = task.id();
    // Checked after the suspension above, because another request for the same text may have
    // started or finished meanwhile. Nothing suspends between this check and the insert in execute
    // for a critical task, so two critical requests cannot both pass for one id.
    if (m_completedIds.contains(id) || m_runningIds.contains(id))
        co_return;
    // Only low priority is turned away. With 20 tasks waiting a low one is dropped, while a normal
    // or high one still joins and makes 21.
    if (priority == TtsPreloadPriority::low && m_queue.size() >= lowPriorityQueueLimit) {
        ttsPreloadManagerLog(u"[队列限制] 队列已满 (" + QString::number(m_queue.size()) + u"/"
            + QString::number(lowPriorityQueueLimit) + u")，跳过低优先级任务");
        co_return;
    }
    if (priority == TtsPreloadPriority::critical) {
        // This skips the queue and the concurrency limit but still counts as running. With a limit
        // of 2 and two workers busy, the count rises to 3, and no queued task starts until it
        // falls below 2.
        co_await execute(task);
        // A critical task may have held the last place a queued task waited for.
        if (self && !m_queue.isEmpty())
            processQueue();
        co_return;
    }
    enqueue(task);
    // Not awaited, so the caller goes on while the worker runs. A QCoro task starts at once, so a
    // free place is taken before this line returns.
    processQueue();
}

void TtsPreloadManager::enqueue(const TtsPreloadTask &task)
{
    // Equality goes by id, so a repeat at a higher priority is dropped too and the waiting task
    // keeps its old place.
    if (m_queue.contains(task)) {
        ttsPreloadManagerLog(u"任务已在队列中: " + task.id());
        return;
    }
    m_queue.append(task);
    // Smaller priority values go first, then older tasks. The sort is stable, so tasks made within
    // the same millisecond keep the order in which they were added.
    std::stable_sort(m_queue.begin(), m_queue.end(), [](const TtsPreloadTask &a, const TtsPreloadTask &b) {
        if (a.priority != b.priority)
            return a.priority < b.priority;
        return a.createdAt < b.createdAt;
    });
    setQueueLength(int(m_queue.size()));
}

// Each call is a worker for one task, which then starts its successor. Nothing suspends between
// the limit check, the take from the queue and the count in execute, so two calls cannot take the
// same free place.
QCoro::Task<> TtsPreloadManager::processQueue()
{
    if (m_running >= m_maxConcurrent)
        co_return;
    if (m_queue.isEmpty()) {
        setIsPreloading(false);
        co_return;
    }
    QPointer<TtsPreloadManager> self = this;
    setIsPreloading(true);
    const TtsPreloadTask task = m_queue.takeFirst();
    setQueueLength(int(m_queue.size()));
    co_await execute(task);
    if (!self)
        co_return;
    if (!m_queue.isEmpty())
        processQueue();
    else
        setIsPreloading(false);
}

QCoro::Task<> TtsPreloadManager::execute(TtsPreloadTask task)
{
    QPointer<TtsPreloadManager> self = this;
    const QString id = task.id();
    // The count is of tasks really under way: a clear of the ids leaves it alone.
    ++m_running;
    // Inserted before the first suspension, so a second request for this text is refused while
    // this one runs.
    m_runningIds.insert(id);
    // Remembered so the end of this task can tell whether clearPreloadingTasks ran in between.
    const NewestWins::Ticket epoch = m_runningEpoch.current();

    const TtsEngineType engine = m_tts ? m_tts->currentEngine() : Tts::defaultEngineType;
    if (engine == TtsEngineType::qwenTts || engine == TtsEngineType::wordsTtsApi) {
        QPointer<GlobalTtsRequestThrottle> throttle = m_throttle;
        // Without the throttle nothing spaces these requests but the pause.
        const bool granted = throttle ? co_await throttle->requestToken(requestPriorityOf(task.priority)) : true;
        // A refused task is dropped, not queued again. Its id never reaches the completed set, so
        // a later request can try it once more.
        if (self && !granted) {
            if (task.priority == TtsPreloadPriority::critical || task.priority == TtsPreloadPriority::high)
                ttsPreloadManagerLog(u"[限流跳过] 高优先级任务被跳过: " + task.text.left(20) + u"...");
        } else if (self) {
            co_await fetch(task);
            if (self)
                co_await Timers::sleep(serverPauseMs(task.priority));
        }
        // Given back after the pause, so the token also spaces out the next request. This stands
        // outside the check of self because a granted token must be returned even when the manager
        // has gone.
        if (granted && throttle)
            throttle->releaseToken();
    } else {
        co_await fetch(task);
        if (self)
            co_await Timers::sleep(pauseAfterTaskMs);
    }
    if (!self)
        co_return;
    m_running = std::max(0, m_running - 1);
    // After a clear, the same text may have been asked for again and its id inserted by a newer
    // task. Removing it here would let a third request start beside that one.
    if (m_runningEpoch.isCurrent(epoch))
        m_runningIds.remove(id);
}

QCoro::Task<> TtsPreloadManager::fetch(TtsPreloadTask task)
{
    QPointer<TtsPreloadManager> self = this;
    QPointer<HybridTtsService> tts = m_tts;
    if (!tts) {
        logNoFacade();
        co_return;
    }
    const TtsSpeakOptions options {.language = task.language, .voice = task.voice, .customRate = tts->rate()};
    const bool cached = co_await tts->preloadAudio(task.text, options);
    // A failed fetch leaves no record, so the text may be asked for again.
    if (!self || !cached)
        co_return;
    const QString id = task.id();
    // Two tasks for one text can both end here after a clear of the running ids. The check keeps
    // the id once in the order list, in step with the set.
    if (!m_completedIds.contains(id)) {
        m_completedIds.insert(id);
        m_completedOrder.append(id);
    }
    setCompletedCount(int(m_completedIds.size()));
}

QCoro::Task<> TtsPreloadManager::preloadLearningWords(QList<QVariantMap> words, int atOnce)
{
    if (words.isEmpty())
        co_return;
    QPointer<TtsPreloadManager> self = this;
    const int total = int(words.size());
    // A negative count becomes 0 and one beyond the list becomes its length. The word limit does
    // not cut this part: with 20 words and 18 at once, all 18 are requested and the method then
    // ends.
    const int first = std::clamp(atOnce, 0, total);
    for (int i = 0; i < first && self; ++i) {
        const QVariantMap word = words.at(i);
        const TtsPreloadPriority priority = i == 0 ? TtsPreloadPriority::critical : TtsPreloadPriority::high;
        const QList<QVariantMap> one {word};
        co_await preloadItems(one, priority);
    }
    if (!self || first >= wordLimit)
        co_return;
    if (total > wordLimit)
        ttsPreloadManagerLog(u"[预加载限制] 单词预加载限制为 " + QString::number(wordLimit) + u" 个（总计: "
            + QString::number(total) + u" 个）");
    const int end = std::min(total, wordLimit);
    // With 20 words and 2 at once the end is 15, and the groups are words 2 to 6, 7 to 11 and 12
    // to 14, counted from 0. The pause falls between groups and not after the last one.
    for (int start = first; start < end; start += wordGroupSize) {
        const QList<QVariantMap> group = words.mid(start, std::min(wordGroupSize, end - start));
        co_await preloadItems(group, TtsPreloadPriority::normal);
        if (!self)
            co_return;
        if (start + wordGroupSize < end) {
            co_await Timers::sleep(wordGroupPauseMs);
            if (!self)
                co_return;
        }
    }
}

QCoro::Task<> TtsPreloadManager::preloadItems(QList<QVariantMap> items, TtsPreloadPriority priority)
{
    QPointer<TtsPreloadManager> self = this;
    for (const QVariantMap &item : items) {
        const QString text = itemText(item, QStringLiteral("text"));
        if (text.isEmpty())
            continue;
        QString language = itemText(item, QStringLiteral("language"));
        if (language.isEmpty())
            language = QStringLiteral("ru");
        const QString voice = itemText(item, QStringLiteral("voice"));
        co_await preload(text, language, priority, voice);
        if (!self)
            co_return;
    }
}

QCoro::Task<> TtsPreloadManager::preloadArticle(QStringList paragraphs, QString title)
{
    QPointer<TtsPreloadManager> self = this;
    ttsPreloadManagerLog(u"预加载文章: " + title + u", " + QString::number(paragraphs.size()) + u" 个段落");
    const QString ru = QStringLiteral("ru");
    co_await preload(title, ru, TtsPreloadPriority::high);
    for (qsizetype i = 0; i < paragraphs.size() && self; ++i) {
        // The first paragraph is high like the title, the second and third are normal and the rest
        // low, so the tail of a long article is what the queue limit drops.
        const TtsPreloadPriority priority = i == 0 ? TtsPreloadPriority::high
            : i < 3                                ? TtsPreloadPriority::normal
                                                   : TtsPreloadPriority::low;
        const QString paragraph = paragraphs.at(i);
        co_await preload(paragraph, ru, priority);
    }
}

QCoro::Task<> TtsPreloadManager::preloadTextList(QList<QVariantMap> items, TtsPreloadPriority priority)
{
    co_await preloadItems(items, priority);
}

QCoro::Task<> TtsPreloadManager::preloadBatch(QStringList texts)
{
    if (texts.isEmpty())
        co_return;
    QPointer<TtsPreloadManager> self = this;
    if (texts.size() > batchLimit) {
        ttsPreloadManagerLog(u"[批量限制] 批量预加载限制为 " + QString::number(batchLimit) + u" 个（原始: "
            + QString::number(texts.size()) + u" 个）");
        texts = texts.mid(0, batchLimit);
    }
    ttsPreloadManagerLog(u"批量预加载 " + QString::number(texts.size()) + u" 个任务");
    const QString ru = QStringLiteral("ru");
    for (const QString &text : std::as_const(texts)) {
        co_await preload(text, ru, TtsPreloadPriority::high);
        if (!self)
            co_return;
    }
}

void TtsPreloadManager::setMaxConcurrentPreloads(int count)
{
    // At least 1, since with 0 the check in processQueue would hold back every queued task.
    // Lowering the limit interrupts nothing; raising it starts no worker until processQueue is
    // next called.
    m_maxConcurrent = std::max(1, count);
    ttsPreloadManagerLog(u"设置最大并发数: " + QString::number(count));
}

void TtsPreloadManager::clearQueue()
{
    m_queue.clear();
    setQueueLength(0);
    ttsPreloadManagerLog(QStringLiteral("清空预加载队列"));
}

void TtsPreloadManager::clearCompletedTasks()
{
    m_completedIds.clear();
    m_completedOrder.clear();
    setCompletedCount(0);
    ttsPreloadManagerLog(QStringLiteral("清空已完成记录"));
}

void TtsPreloadManager::clearPreloadingTasks()
{
    const qsizetype forgotten = m_runningIds.size();
    m_runningIds.clear();
    // Makes the tickets of tasks under way outdated, so they leave alone ids inserted from now on.
    m_runningEpoch.drop();
    ttsPreloadManagerLog(u"清空正在进行的预加载任务: " + QString::number(forgotten) + u" 个任务");
}

void TtsPreloadManager::clearAllTasks()
{
    clearQueue();
    clearPreloadingTasks();
    ttsPreloadManagerLog(QStringLiteral("清空所有预加载任务"));
}

void TtsPreloadManager::trimCompleted()
{
    const qsizetype excess = m_completedOrder.size() - completedKept;
    if (excess <= 0)
        return;
    // The oldest ids stand first, so with 103 records the first 3 go from both the set and the
    // list. A trimmed text counts as new and may be requested again.
    for (qsizetype i = 0; i < excess; ++i)
        m_completedIds.remove(m_completedOrder.at(i));
    m_completedOrder.remove(0, excess);
    ttsPreloadManagerLog(u"清理 " + QString::number(excess) + u" 个已完成的任务记录");
}
