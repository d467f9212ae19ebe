/*
 * Forwards each speech request to the registered service that handles it and keeps no state of its
 * own. Speaking, playback control and single-clip caching go to HybridTtsService, queued
 * preloading to TtsPreloadManager, and cancelling downloads also reaches TtsCacheManager. Where a
 * service is not registered, the method returns a plain default or does nothing.
 */
#include "speech_port.h"

#include "speech/hybrid_tts_service.h"
#include "speech/tts_cache_manager.h"
#include "speech/tts_preload_manager.h"

#include <QPointer>

namespace {
// A named language is spoken at the stored rate; an empty one lets the speech service choose both.
TtsSpeakOptions speakOptions(const HybridTtsService &tts, const QString &language)
{
    TtsSpeakOptions options;
    options.language = language;
    // With "ru" and a stored rate of 0.8, customRate becomes 0.8, read at this moment; with an
    // empty language it keeps the value TtsSpeakOptions starts with.
    if (!language.isEmpty())
        options.customRate = tts.rate();
    return options;
}
} // namespace

std::shared_ptr<SpeechPort> SpeechPort::app()
{
    // Made on the first call and shared from then on; the language guarantees a single
    // construction even when threads race here.
    static const std::shared_ptr<SpeechPort> program = std::make_shared<SpeechPort>();
    return program;
}

bool SpeechPort::available() const
{
    return HybridTtsService::to() != nullptr;
}

QCoro::Task<bool> SpeechPort::speak(QString text, QString language)
{
    QPointer<HybridTtsService> tts = HybridTtsService::to();
    if (!tts)
        co_return false;
    // The options are built in full before the coroutine can suspend, and nothing touches the
    // service after the await.
    co_return co_await tts->speak(std::move(text), speakOptions(*tts, language));
}

QCoro::Task<bool> SpeechPort::speakAgain(QString text, QString language)
{
    QPointer<HybridTtsService> tts = HybridTtsService::to();
    if (!tts)
        co_return false;
    TtsSpeakOptions options = speakOptions(*tts, language);
    // Set on top of the same language and rate rule that speak() follows, so a replay differs from
    // the first playing in this flag alone.
    options.repeat = true;
    co_return co_await tts->speak(std::move(text), options);
}

QCoro::Task<bool> SpeechPort::speakWith(QString text, TtsSpeakOptions options)
{
    QPointer<HybridTtsService> tts = HybridTtsService::to();
    if (!tts)
        co_return false;
    // The options go through untouched: unlike in speak(), a named language does not bring in the
    // stored rate.
    co_return co_await tts->speak(std::move(text), std::move(options));
}

QCoro::Task<> SpeechPort::stop()
{
    if (QPointer<HybridTtsService> tts = HybridTtsService::to())
        co_await tts->stop();
}

QCoro::Task<> SpeechPort::pause()
{
    if (QPointer<HybridTtsService> tts = HybridTtsService::to())
        co_await tts->pause();
}

QCoro::Task<> SpeechPort::resume()
{
    if (QPointer<HybridTtsService> tts = HybridTtsService::to())
        co_await tts->resume();
}

bool SpeechPort::isPlaying() const
{
    HybridTtsService *tts = HybridTtsService::to();
    return tts && tts->isPlaying();
}

bool SpeechPort::autoPlay() const
{
    HybridTtsService *tts = HybridTtsService::to();
    return tts && tts->autoPlay();
}

QCoro::Task<bool> SpeechPort::waitForCompletion(qint64 timeoutMs)
{
    QPointer<HybridTtsService> tts = HybridTtsService::to();
    // True rather than the false of the other methods: with no service nothing is left to wait
    // for, and false would read as a time-out.
    if (!tts)
        co_return true;
    co_return co_await tts->waitForCompletion(timeoutMs);
}

QCoro::Task<bool> SpeechPort::preloadAudio(QString text, QString language)
{
    QPointer<HybridTtsService> tts = HybridTtsService::to();
    if (!tts)
        co_return false;
    // Uses the same options as speak(), so the clip is fetched for the language and rate a later
    // speak() asks for.
    co_return co_await tts->preloadAudio(std::move(text), speakOptions(*tts, language));
}

QCoro::Task<> SpeechPort::preload(QString text, QString language, TtsPreloadPriority priority)
{
    if (QPointer<TtsPreloadManager> preloader = TtsPreloadManager::to())
        co_await preloader->preload(std::move(text), std::move(language), priority);
}

QCoro::Task<> SpeechPort::preloadBatch(QStringList texts)
{
    if (QPointer<TtsPreloadManager> preloader = TtsPreloadManager::to())
        co_await preloader->preloadBatch(std::move(texts));
}

void SpeechPort::preloadLearningWords(QList<QVariantMap> entries, int atOnce)
{
    if (TtsPreloadManager *preloader = TtsPreloadManager::to())
        preloader->preloadLearningWords(std::move(entries), atOnce);
}

void SpeechPort::preloadTextList(QList<QVariantMap> entries)
{
    if (TtsPreloadManager *preloader = TtsPreloadManager::to())
        preloader->preloadTextList(std::move(entries), TtsPreloadPriority::normal);
}

void SpeechPort::setMaxConcurrentPreloads(int count)
{
    if (TtsPreloadManager *preloader = TtsPreloadManager::to())
        preloader->setMaxConcurrentPreloads(count);
}

void SpeechPort::clearPreloads()
{
    if (TtsPreloadManager *preloader = TtsPreloadManager::to()) {
        preloader->clearQueue();
        preloader->clearCompletedTasks();
    }
}

void SpeechPort::cancelAllDownloads()
{
    if (TtsPreloadManager *preloader = TtsPreloadManager::to())
        preloader->clearAllTasks();
    // Looked up separately, so a missing preloader does not keep the cache's downloads from being
    // cancelled.
    if (TtsCacheManager *cache = TtsCacheManager::to())
        cache->cancelAllDownloadingTasks();
}
