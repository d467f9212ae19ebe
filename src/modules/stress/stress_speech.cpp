/*
 * Fills a StressSpeech with functions that forward to the app's speech service and clip preloader.
 * Both are looked up at the time of a call, so a missing one makes speak answer false and the
 * others do nothing.
 */
#include "stress_speech.h"

#include "speech/hybrid_tts_service.h"
#include "speech/tts_preload_manager.h"

#include <QPointer>

namespace {
const QString stressSpeechLanguage = QStringLiteral("ru");
}

StressSpeech StressSpeech::app()
{
    StressSpeech speech;
    // The lambdas capture nothing and take their texts by value: a coroutine's frame keeps its
    // parameters across a suspension, but not a lambda's captures.
    speech.speak = [](QString text) -> QCoro::Task<bool> {
        QPointer<HybridTtsService> tts = HybridTtsService::to();
        if (!tts)
            co_return false;
        TtsSpeakOptions options;
        options.language = stressSpeechLanguage;
        options.customRate = tts->rate();
        const bool spoken = co_await tts->speak(std::move(text), std::move(options));
        co_return spoken;
    };
    speech.stop = []() -> QCoro::Task<> {
        if (QPointer<HybridTtsService> tts = HybridTtsService::to())
            co_await tts->stop();
    };
    speech.preloadBatch = [](QStringList texts) -> QCoro::Task<> {
        if (QPointer<TtsPreloadManager> preloader = TtsPreloadManager::to())
            co_await preloader->preloadBatch(std::move(texts));
    };
    speech.preload = [](QString text) -> QCoro::Task<> {
        if (QPointer<TtsPreloadManager> preloader = TtsPreloadManager::to())
            co_await preloader->preload(std::move(text), stressSpeechLanguage, TtsPreloadPriority::high);
    };
    return speech;
}
