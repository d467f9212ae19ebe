#pragma once

#include "framework/controller.h"
#include "framework/newest_wins.h"
#include "framework/property.h"
#include "framework/registry.h"
#include "speech/queue_speech.h"

#include <QCoroTask>
#include <qqmlintegration.h>

#include <memory>

class ScreenAwakeLock;

// Where a hands-free run stands.
struct BackgroundPlaybackInfo
{
    Q_GADGET
    QML_VALUE_TYPE(backgroundPlaybackInfo)
    Q_PROPERTY(bool isPlaying MEMBER isPlaying CONSTANT)
    Q_PROPERTY(bool isWakelockEnabled MEMBER isWakelockEnabled CONSTANT)
    Q_PROPERTY(QString currentText MEMBER currentText CONSTANT)
    Q_PROPERTY(QString currentLanguage MEMBER currentLanguage CONSTANT)
    Q_PROPERTY(int currentIndex MEMBER currentIndex CONSTANT)
    Q_PROPERTY(int totalLength MEMBER totalLength CONSTANT)
    Q_PROPERTY(double progress MEMBER progress CONSTANT)

public:
    bool isPlaying = false;
    bool isWakelockEnabled = false;
    QString currentText;
    QString currentLanguage;
    int currentIndex = 0;
    int totalLength = 0;
    double progress = 0;
    bool operator==(const BackgroundPlaybackInfo &) const = default;
};

// Reads Ruzezon–Chinese pairs aloud hands-free, each pair a given number of
// times, the list once, with the screen kept awake. One run at a time: a
// start or a stop ends the run before it, which every step and wait checks.
class BackgroundAudioService : public Controller, public AppWide<BackgroundAudioService>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")
    QY_READONLY_PROPERTY(bool, isPlaying, setPlaying, false)
    QY_READONLY_PROPERTY(bool, isWakelockEnabled, setWakelockEnabled, false)
    QY_READONLY_PROPERTY(QString, currentText, setCurrentText)
    QY_READONLY_PROPERTY(QString, currentLanguage, setCurrentLanguage, QStringLiteral("ru"))
    QY_READONLY_PROPERTY(int, currentIndex, setCurrentIndex, 0)
    QY_READONLY_PROPERTY(int, totalLength, setTotalLength, 0)
    Q_PROPERTY(double playbackProgress READ playbackProgress NOTIFY currentIndexChanged)

public:
    explicit BackgroundAudioService(
        std::shared_ptr<QueueSpeech> speech = QueueSpeech::facade(), QObject *parent = nullptr);
    ~BackgroundAudioService() override;

    static constexpr qint64 pollMs = 100;
    static constexpr int startPolls = 20;
    static constexpr int endPolls = 300;
    static constexpr qint64 failedItemWaitMs = 1000;
    static constexpr qint64 estimateSliceMs = 500;

    // Each pair ("russian", "chinese", "id") with both texts gives `repeat`
    // times its Ruzezon item and then its Chinese item.
    static QList<QueueItem> buildPlayQueue(int repeat, const QList<QueueItem> &pairs);
    // How long an item takes at `rate` when the clip player does not see it.
    static qint64 estimateWaitMs(const QString &text, const QString &language, double rate);

    QCoro::Task<> startBackgroundPlayback(int repeat, QList<QueueItem> pairs, double speed);
    QCoro::Task<> stopBackgroundPlayback();
    Q_INVOKABLE void updatePlaybackSpeed(double speed);
    Q_INVOKABLE BackgroundPlaybackInfo getCurrentPlaybackInfo() const;
    double playbackProgress() const;

    const QList<QueueItem> &playQueue() const { return m_playQueue; }
    double playbackSpeed() const { return m_playbackSpeed; }

protected:
    void onClose() override;

private:
    QCoro::Task<> playChain(quint64 run);
    QCoro::Task<> waitForTtsCompletion(quint64 run, QString text, QString language, double rate);
    QCoro::Task<> waitWithTimeEstimation(quint64 run, QString text, QString language, double rate);
    bool isCurrent(quint64 run) const { return m_isActive && m_run.isCurrent(run); }
    void notifyLifecycleService(bool playing);

    std::shared_ptr<QueueSpeech> m_speech;
    ScreenAwakeLock *m_awake;
    QList<QueueItem> m_playQueue;
    bool m_isActive = true;
    double m_playbackSpeed = 1.0;
    NewestWins m_run;
};
