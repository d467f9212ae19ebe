/*
 * Gives a queue its speech by passing calls on to HybridTtsService. The service is looked up on
 * each call and not stored, so the object made by facade() holds no state and can outlive it.
 * Without a service, speak() reports failure and the controls do nothing.
 */
#include "queue_speech.h"

#include "speech/hybrid_tts_service.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace {
class FacadeSpeech : public QueueSpeech
{
public:
    QCoro::Task<bool> speak(QString text, QString language, double rate) override
    {
        QPointer<HybridTtsService> tts = HybridTtsService::to();
        if (!tts)
            co_return false;
        TtsSpeakOptions options;
        options.language = language;
        options.customRate = rate;
        // A queue's passes and a loop's repeats are wanted: the same word
        // twice in a row must not fall to the repeat filter.
        options.repeat = true;
        co_return co_await tts->speak(text, options);
    }
    QCoro::Task<> stop() override
    {
        if (HybridTtsService *tts = HybridTtsService::to())
            co_await tts->stop();
    }
    QCoro::Task<> pause() override
    {
        if (HybridTtsService *tts = HybridTtsService::to())
            co_await tts->pause();
    }
    QCoro::Task<> resume() override
    {
        if (HybridTtsService *tts = HybridTtsService::to())
            co_await tts->resume();
    }
    QCoro::Task<bool> waitForCompletion(qint64 timeoutMs) override
    {
        QPointer<HybridTtsService> tts = HybridTtsService::to();
        // True, so that a queue does not treat a missing service as speech still running.
        if (!tts)
            co_return true;
        co_return co_await tts->waitForCompletion(timeoutMs);
    }
    bool isPlaying() const override
    {
        const HybridTtsService *tts = HybridTtsService::to();
        return tts && tts->isPlaying();
    }
};
} // namespace

double QueueSpeech::rateForSpeed(double speed)
{
    // std::clamp would let NaN through, so NaN and infinities become the normal rate here.
    if (!std::isfinite(speed))
        return 0.0;
    // Speed 1.0 gives 0 and 1.25 gives 0.25; 2.0 is held at 0.5 and 0.25 at -0.5.
    return std::clamp(speed - 1.0, -0.5, 0.5);
}

std::shared_ptr<QueueSpeech> QueueSpeech::facade()
{
    return std::make_shared<FacadeSpeech>();
}
