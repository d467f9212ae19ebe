/*
 * Forwards to the shared speech service, with a neutral answer when there is none.
 */
#include "pronunciation_speech.h"

#include "speech/hybrid_tts_service.h"

PronunciationSpeech::PronunciationSpeech()
    : m_tts(HybridTtsService::to())
{
}

bool PronunciationSpeech::isPlaying() const
{
    return m_tts && m_tts->isPlaying();
}

QCoro::Task<bool> PronunciationSpeech::waitForCompletion(qint64 timeoutMs)
{
    // The local pointer lives in the coroutine's frame, so no member is read once the wait has
    // suspended.
    const QPointer<HybridTtsService> tts = m_tts;
    if (!tts)
        co_return true;
    const bool ended = co_await tts->waitForCompletion(timeoutMs);
    co_return ended;
}

QCoro::Task<> PronunciationSpeech::stop()
{
    const QPointer<HybridTtsService> tts = m_tts;
    if (tts)
        co_await tts->stop();
}
