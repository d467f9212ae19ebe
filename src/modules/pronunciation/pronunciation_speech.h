#pragma once

#include "domain/alphabet/alphabet_speech.h"

// The speech the course falls back to: the alphabet's Ruzezon voice at the
// stored rate, and what the course needs to follow it to its end. Tests put
// a scripted stand-in in its place.
class PronunciationSpeech : public AlphabetSpeech
{
public:
    PronunciationSpeech();

    // False also without a speech service.
    virtual bool isPlaying() const;
    // True when the speech ended within `timeoutMs`; a stop ends it at once.
    virtual QCoro::Task<bool> waitForCompletion(qint64 timeoutMs);
    virtual QCoro::Task<> stop();

private:
    QPointer<HybridTtsService> m_tts;
};
