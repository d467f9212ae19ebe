#pragma once

#include "framework/controller.h"
#include "framework/newest_wins.h"
#include "framework/property.h"
#include "framework/registry.h"
#include "speech/tts_types.h"

#include <QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QVariantMap>

class ClockTimer;
class GlobalTtsRequestThrottle;
class HybridTtsService;

// One clip to fetch. Tasks are the same when their ids are.
struct TtsPreloadTask
{
    QString text;
    QString language;
    QString voice; // empty: the engine's current voice
    TtsPreloadPriority priority = TtsPreloadPriority::normal;
    QDateTime createdAt;

    // text:language:voice, with "default" for no voice.
    QString id() const;
    bool operator==(const TtsPreloadTask &other) const { return id() == other.id(); }
};
size_t qHash(const TtsPreloadTask &task, size_t seed = 0);

// Fetches the clips a screen is about to play into the clip cache, so a
// speaker tap plays at once. Urgent work runs at once, the rest waits in a
// queue worked off by a few workers; texts fetched once are not fetched again.
class TtsPreloadManager : public Controller, public AppWide<TtsPreloadManager>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")
    QY_READONLY_PROPERTY(bool, isPreloading, setIsPreloading, false)
    QY_READONLY_PROPERTY(int, queueLength, setQueueLength, 0)
    QY_READONLY_PROPERTY(int, completedCount, setCompletedCount, 0)

public:
    explicit TtsPreloadManager(QObject *parent = nullptr);

    static constexpr int lowPriorityQueueLimit = 20;
    static constexpr int wordLimit = 15;
    static constexpr int wordGroupSize = 5;
    static constexpr qint64 wordGroupPauseMs = 150;
    static constexpr int batchLimit = 20;
    static constexpr int completedKept = 100;
    static constexpr qint64 cleanUpEveryMs = 300'000;
    static constexpr qint64 pauseAfterTaskMs = 50;

    // Ends once a critical text is fetched; other texts are only queued.
    QCoro::Task<> preload(QString text, QString language = QStringLiteral("ru"),
        TtsPreloadPriority priority = TtsPreloadPriority::normal, QString voice = {});
    // Items are maps with "text", "language" (default "ru") and "voice".
    // The first `atOnce` words come first, the first of them awaited.
    QCoro::Task<> preloadLearningWords(QList<QVariantMap> words, int atOnce);
    QCoro::Task<> preloadArticle(QStringList paragraphs, QString title);
    QCoro::Task<> preloadTextList(QList<QVariantMap> items, TtsPreloadPriority priority);
    QCoro::Task<> preloadBatch(QStringList texts);

    void setMaxConcurrentPreloads(int count);
    int maxConcurrentPreloads() const { return m_maxConcurrent; }
    // Tasks under way, queue workers and critical ones; never below 0.
    int runningCount() const { return m_running; }

    void clearQueue();
    void clearCompletedTasks();
    // Forgets which texts are under way, so they may be asked again; the
    // tasks themselves go on and still count until they end.
    void clearPreloadingTasks();
    void clearAllTasks();

    QList<TtsPreloadTask> queuedTasks() const { return m_queue; }
    bool isCompleted(const QString &id) const { return m_completedIds.contains(id); }
    // Keeps the newest completed ids; run by the clean-up timer.
    void trimCompleted();

protected:
    void onInit() override;
    void onClose() override;

private:
    void enqueue(const TtsPreloadTask &task);
    QCoro::Task<> processQueue();
    QCoro::Task<> execute(TtsPreloadTask task);
    // Asks the facade for the clip; records the id when it is cached.
    QCoro::Task<> fetch(TtsPreloadTask task);
    QCoro::Task<> preloadItems(QList<QVariantMap> items, TtsPreloadPriority priority);

    QPointer<HybridTtsService> m_tts;
    QPointer<GlobalTtsRequestThrottle> m_throttle;
    QPointer<ClockTimer> m_cleanUpTimer;
    QList<TtsPreloadTask> m_queue;
    QSet<QString> m_runningIds;
    // Raised by a clear of the running ids: a task from before it leaves the set alone.
    NewestWins m_runningEpoch;
    // Completed ids, oldest first, with a set for lookups.
    QList<QString> m_completedOrder;
    QSet<QString> m_completedIds;
    int m_running = 0;
    int m_maxConcurrent = 2;
};
