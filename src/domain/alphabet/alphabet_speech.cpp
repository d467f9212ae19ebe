/*
 * Speaks Ruzezon text and fetches words ahead through two registered services, held by QPointer so
 * that one destroyed later reads as missing.
 */
#include "alphabet_speech.h"

#include "speech/hybrid_tts_service.h"
#include "speech/tts_preload_manager.h"

AlphabetSpeech::AlphabetSpeech()
    : m_tts(HybridTtsService::to()), m_preloads(TtsPreloadManager::to())
{
}

QCoro::Task<bool> AlphabetSpeech::speak(QString text)
{
    if (!m_tts)
        co_return false;
    TtsSpeakOptions options;
    options.language = QStringLiteral("ru");
    options.customRate = m_tts->rate();
    const bool started = co_await m_tts->speak(text, options);
    co_return started;
}

QCoro::Task<> AlphabetSpeech::preload(QStringList words)
{
    // Without a preload manager the task simply completes.
    if (m_preloads)
        co_await m_preloads->preloadBatch(words);
}
