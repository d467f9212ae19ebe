/*
 * Times a press as a forward and a reverse phase, chained by one-shot timers. The value is
 * computed from the clock on request, so a new press can start from wherever the last one stood.
 */
#include "audio_play_button_press.h"

#include "base/services/haptic_feedback_service.h"
#include "framework/clock.h"
#include "speech/hybrid_tts_service.h"

#include <algorithm>

AudioPlayButtonPress::AudioPlayButtonPress(QObject *parent) : QObject(parent)
{
}

qreal AudioPlayButtonPress::value() const
{
    // A press at value 1 has a forward phase of 0 ms, which would otherwise still be at its start.
    if (m_phase == Phase::Idle || m_phaseMs <= 0)
        return m_phase == Phase::Forward ? 1 : 0;
    const qreal share = std::clamp(qreal(Clock::current().nowMs() - m_phaseStartMs) / stepMs, 0.0, 1.0);
    const qreal v = m_phase == Phase::Forward ? m_phaseStartValue + share : 1 - share;
    return std::clamp(v, 0.0, 1.0);
}

void AudioPlayButtonPress::press()
{
    if (HapticFeedbackService *haptics = HapticFeedbackService::to())
        haptics->lightImpact();
    // Read before the phase fields change: 55 ms into the reverse, value() gives 0.75, leaving 55
    // ms to run up.
    const qreal from = value();
    if (m_timer) { // the run in progress never finishes
        m_timer->stop();
        m_timer->deleteLater();
    }
    m_phase = Phase::Forward;
    m_phaseStartMs = Clock::current().nowMs();
    m_phaseStartValue = from;
    m_phaseMs = qRound64((1 - from) * stepMs);
    m_timer = Timers::after(m_phaseMs, this, [this] { startReverse(); });
    Q_EMIT forwardStarted(from, int(m_phaseMs));
}

void AudioPlayButtonPress::startReverse()
{
    m_phase = Phase::Reverse;
    m_phaseStartMs = Clock::current().nowMs();
    m_phaseMs = stepMs;
    m_timer = Timers::after(stepMs, this, [this] { finish(); });
    Q_EMIT reverseStarted(int(stepMs));
}

void AudioPlayButtonPress::finish()
{
    // State is cleared before the signal, so a handler sees an idle button and may press again.
    m_phase = Phase::Idle;
    m_timer = nullptr;
    Q_EMIT finished();
    if (!m_speakText.isEmpty()) {
        if (HybridTtsService *speech = HybridTtsService::to())
            speech->speak(m_speakText, {.language = m_speakLanguage});
    }
}
