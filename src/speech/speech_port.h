#pragma once

#include "speech/tts_types.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

struct TtsSpeakOptions;

// The speech services as every feature uses them: the facade that speaks and
// the preloader that fetches clips ahead, looked up at each call, so a
// missing service is "nothing spoken" and never a crash. Tests put one
// recording stand-in in its place (tests/support/fake_speech.h).
class SpeechPort
{
public:
    virtual ~SpeechPort() = default;

    // The program's own, over the registered services.
    static std::shared_ptr<SpeechPort> app();

    // A speech service is registered.
    virtual bool available() const;
    // True when playback started. An empty language lets the speech service
    // choose from the text; a named one speaks at the stored rate.
    virtual QCoro::Task<bool> speak(QString text, QString language);
    // A repeat the learner asked for (a replay): the speech service's rule
    // against the same text twice within a short time does not drop it.
    virtual QCoro::Task<bool> speakAgain(QString text, QString language);
    // With a voice or rate of the caller's own (a reader's chosen speed).
    virtual QCoro::Task<bool> speakWith(QString text, TtsSpeakOptions options);
    virtual QCoro::Task<> stop();
    virtual QCoro::Task<> pause();
    virtual QCoro::Task<> resume();
    virtual bool isPlaying() const;
    virtual bool autoPlay() const;
    // True when the speech ended within `timeoutMs`, and at once without a
    // speech service.
    virtual QCoro::Task<bool> waitForCompletion(qint64 timeoutMs);

    // The current engine's clip into the cache, without playing it.
    virtual QCoro::Task<bool> preloadAudio(QString text, QString language);
    virtual QCoro::Task<> preload(QString text, QString language, TtsPreloadPriority priority);
    // The first texts, one after another, at high priority.
    virtual QCoro::Task<> preloadBatch(QStringList texts);
    virtual void preloadLearningWords(QList<QVariantMap> entries, int atOnce);
    virtual void preloadTextList(QList<QVariantMap> entries);
    virtual void setMaxConcurrentPreloads(int count);
    // Queue and record of completed downloads.
    virtual void clearPreloads();
    // Every download, queued or running, of the preload queue and the cache.
    virtual void cancelAllDownloads();
};
