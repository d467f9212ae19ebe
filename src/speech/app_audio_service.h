#pragma once

#include "framework/completion.h"
#include "framework/controller.h"
#include "framework/property.h"
#include "framework/registry.h"
#include "framework/result.h"
#include "speech/media_session.h"
#include "speech/queue_speech.h"

#include <QCoroTask>
#include <QPointer>
#include <QUrl>

#include <memory>
#include <optional>

// Speaks a queue of short texts one after another and answers the desktop
// media session's requests. At most one play loop runs; moves of the current
// item from outside reach it through `currentQueueIndex` and the jump flag,
// read after every awaited speak or wait.
class ForegroundAudioHandler : public MediaSessionHandler
{
    Q_OBJECT

public:
    ForegroundAudioHandler(std::shared_ptr<QueueSpeech> speech, QUrl artUri, QObject *parent = nullptr);

    static constexpr qint64 loopEndWaitMs = 500;
    static constexpr qint64 completionTimeoutMs = 120'000;

    QCoro::Task<> setQueue(QList<QueueItem> items, double speed);
    QCoro::Task<> play() override;
    QCoro::Task<> pause() override;
    QCoro::Task<> stop() override;
    QCoro::Task<> skipToNext() override;
    QCoro::Task<> skipToPrevious() override;
    QCoro::Task<> playFromSession() override;
    QCoro::Task<> jumpToWordIndex(int wordIndex);
    void showBadgeOnly();

    int currentQueueIndex() const { return m_index; }
    bool isLoopRunning() const { return m_loopRunning; }
    const QList<QueueItem> &items() const { return m_items; }
    double speed() const { return m_speed; }
    void setSpeed(double speed) { m_speed = speed; }

    // "walkman-3/12" for the third of twelve.
    MediaItem buildMediaItem(int index) const;

Q_SIGNALS:
    void queueIndexChanged(int index);
    void playingChanged(bool playing);

private:
    QCoro::Task<> moveTo(int target);
    QCoro::Task<bool> waitForLoopEnd();
    void advance();

    std::shared_ptr<QueueSpeech> m_speech;
    QUrl m_artUri;
    QList<QueueItem> m_items;
    bool m_keepPlaying = false;
    double m_speed = 1.0;
    bool m_loopRunning = false;
    int m_index = 0;
    // Told when the running loop ends.
    QList<Completion<bool>> m_loopWaiters;
    bool m_jumpRequested = false;
    // Paused by a request, so the session's play resumes the clip.
    bool m_paused = false;
};

// The desktop's now-playing surface and the foreground queue. Not registered
// at start-up: its users find it when something registered it. The media
// session starts with the first operation that needs it and stays.
class AppAudioService : public Controller, public AppWide<AppAudioService>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")
    QY_READONLY_PROPERTY(int, currentQueueIndex, setCurrentQueueIndex, 0)
    QY_READONLY_PROPERTY(bool, isPlaying, setIsPlaying, false)

public:
    explicit AppAudioService(std::shared_ptr<QueueSpeech> speech = QueueSpeech::facade(), QObject *parent = nullptr);

    // The file under the documents directory that the session shows as artwork.
    static QString artworkPath();
    // The registered service; one over the speech facade when none is (the
    // walkman's first start). It stays for the rest of the process.
    static AppAudioService *ensureRegistered();

    // Fails when the media session cannot start (no session bus).
    QCoro::Task<Status> startForeground(QString artist, QString title);
    QCoro::Task<> stopForeground();
    // Completes when the loop it started ends; fails when the session cannot start.
    QCoro::Task<Status> startTtsQueue(QList<QueueItem> items, double speed);
    QCoro::Task<> playFromWordIndex(int wordIndex);
    QCoro::Task<> pauseQueue();
    QCoro::Task<> resumeQueue();
    // The speed of the queue's items from the next one on.
    void setQueueSpeed(double speed);

    QUrl artUri() const { return m_artUri; }
    ForegroundAudioHandler *handler() const { return m_handler; }
    MprisSession *session() const { return m_session; }

private:
    QCoro::Task<Status> ensureInitialized();
    void ensureArtworkPrepared();

    std::shared_ptr<QueueSpeech> m_speech;
    QPointer<ForegroundAudioHandler> m_handler;
    QPointer<MprisSession> m_session;
    QUrl m_artUri;
    std::optional<Completion<Status>> m_starting;
};
