/*
 * Counts whole seconds down on a repeating timer and emits changed whenever the number moves.
 */
#include "code_countdown.h"

#include "framework/clock.h"

void CodeCountdown::start(int seconds)
{
    if (m_timer) {
        m_timer->stop();
        m_timer->deleteLater();
    }
    m_seconds = seconds;
    Q_EMIT changed();
    // Parented to this: it never ticks into a freed countdown.
    m_timer = Timers::every(1000, this, [this] { tick(); });
}

void CodeCountdown::stop()
{
    // deleteLater rather than delete, as tick() calls this from inside the timer's own callback.
    if (m_timer) {
        m_timer->stop();
        m_timer->deleteLater();
    }
    if (m_seconds != 0) {
        m_seconds = 0;
        Q_EMIT changed();
    }
}

void CodeCountdown::tick()
{
    // start(2) shows 2, 1, 0; the third tick only stops the timer.
    if (m_seconds <= 0) {
        stop();
        return;
    }
    --m_seconds;
    Q_EMIT changed();
}
