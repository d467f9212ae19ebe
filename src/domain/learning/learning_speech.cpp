/*
 * Forwards the speech calls of the learning modes to the app-wide speech, preload and cache
 * services. Each method looks its service up anew and does without it when there is none: those
 * that return a bool answer false, the others do nothing. So false from `speak` can mean that no
 * service exists as well as that speaking failed.
 */
#include "learning_speech.h"

#include "speech/hybrid_tts_service.h"
#include "speech/tts_cache_manager.h"
#include "speech/tts_preload_manager.h"

namespace {
// A named language is spoken at the stored rate; an empty one lets the speech service choose both.
TtsSpeakOptions speakOptions(const HybridTtsService &tts, const QString &language)
{
    // With "ru" the options carry that language and the service's current rate; with an empty
    // language `customRate` keeps its default.
    TtsSpeakOptions options;
    options.language = language;
    if (!language.isEmpty())
        options.customRate = tts.rate();
    return options;
}
} // namespace

QCoro::Task<bool> LearningSpeech::speak(QString text, QString language)
{
    HybridTtsService *tts = HybridTtsService::to();
    if (!tts)
        co_return false;
    co_return co_await tts->speak(std::move(text), speakOptions(*tts, language));
}

QCoro::Task<bool> LearningSpeech::speakAgain(QString text, QString language)
{
    HybridTtsService *tts = HybridTtsService::to();
    if (!tts)
        co_return false;
    TtsSpeakOptions options = speakOptions(*tts, language);
    // Set on top of the same options `speak` uses, so a replay differs by this flag alone.
    options.repeat = true;
    co_return co_await tts->speak(std::move(text), options);
}

QCoro::Task<bool> LearningSpeech::preloadAudio(QString text, QString language)
{
    HybridTtsService *tts = HybridTtsService::to();
    if (!tts)
        co_return false;
    co_return co_await tts->preloadAudio(std::move(text), speakOptions(*tts, language));
}

QCoro::Task<> LearningSpeech::stop()
{
    if (HybridTtsService *tts = HybridTtsService::to())
        co_await tts->stop();
}

bool LearningSpeech::autoPlay() const
{
    HybridTtsService *tts = HybridTtsService::to();
    return tts && tts->autoPlay();
}

bool LearningSpeech::isPlaying() const
{
    HybridTtsService *tts = HybridTtsService::to();
    return tts && tts->isPlaying();
}

void LearningSpeech::preloadLearningWords(QList<QVariantMap> entries, int atOnce)
{
    if (TtsPreloadManager *preloader = TtsPreloadManager::to())
        preloader->preloadLearningWords(std::move(entries), atOnce);
}

void LearningSpeech::preloadTextList(QList<QVariantMap> entries)
{
    if (TtsPreloadManager *preloader = TtsPreloadManager::to())
        preloader->preloadTextList(std::move(entries), TtsPreloadPriority::normal);
}

// Without a preload manager the count is dropped, not remembered, so it must be set again once one
// exists.
void LearningSpeech::setMaxConcurrentPreloads(int count)
{
    if (TtsPreloadManager *preloader = TtsPreloadManager::to())
        preloader->setMaxConcurrentPreloads(count);
}

void LearningSpeech::clearPreloads()
{
    if (TtsPreloadManager *preloader = TtsPreloadManager::to()) {
        preloader->clearQueue();
        preloader->clearCompletedTasks();
    }
}

void LearningSpeech::cancelAllDownloads()
{
    // The two look-ups are independent: a missing preload manager does not keep the cache's
    // downloads from being cancelled.
    if (TtsPreloadManager *preloader = TtsPreloadManager::to())
        preloader->clearAllTasks();
    if (TtsCacheManager *cache = TtsCacheManager::to())
        cache->cancelAllDownloadingTasks();
}
