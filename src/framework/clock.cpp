/*
 * Provides timers whose time source can be swapped. A ClockTimer arms itself on the current clock,
 * which calls back fire() when the delay is over; fire() then emits timeout(). The system clock
 * does this with a QTimer, and an installed clock takes its place for timers started or rearmed
 * afterwards. The Timers helpers build callbacks and a coroutine sleep on top.
 */
#include "clock.h"

#include <QTimer>

#include <algorithm>
#include <limits>

#include <QCoroSignal>

namespace {
SystemClock systemClock;
Clock *installedClock = nullptr;
} // namespace

qint64 SystemClock::nowMs() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

void SystemClock::arm(ClockTimer *timer, qint64 delayMs)
{
    // The QTimer is made at the first arming and reused later; as a child of the ClockTimer it is
    // deleted with it.
    auto *real = static_cast<QTimer *>(timer->m_realTimer);
    if (!real) {
        real = new QTimer(timer);
        real->setSingleShot(true);
        real->setTimerType(Qt::PreciseTimer);
        QObject::connect(real, &QTimer::timeout, timer, &ClockTimer::fire);
        timer->m_realTimer = real;
    }
    // QTimer takes an int here, so a delay of 3000000000 ms is cut to 2147483647 instead of
    // overflowing.
    real->start(int(std::clamp<qint64>(delayMs, 0, std::numeric_limits<int>::max())));
}

void SystemClock::disarm(ClockTimer *timer)
{
    if (auto *real = static_cast<QTimer *>(timer->m_realTimer))
        real->stop();
}

Clock &Clock::current()
{
    return installedClock ? *installedClock : systemClock;
}

void Clock::install(Clock *clock)
{
    installedClock = clock;
}

Clock *Clock::installed()
{
    return installedClock;
}

ClockTimer::ClockTimer(QObject *parent) : QObject(parent) {}

ClockTimer::~ClockTimer()
{
    stop();
}

// Stopping first disarms the old clock, so a restart leaves no earlier timeout pending there.
void ClockTimer::start(qint64 intervalMs, bool singleShot)
{
    stop();
    m_interval = qMax<qint64>(0, intervalMs);
    m_singleShot = singleShot;
    m_active = true;
    m_armedOn = &Clock::current();
    m_armedOn->arm(this, m_interval);
}

void ClockTimer::stop()
{
    if (!m_active)
        return;
    m_active = false;
    // The clock this timer was armed on may have been uninstalled since.
    if (m_armedOn == &Clock::current() || m_armedOn == &systemClock)
        m_armedOn->disarm(this);
    m_armedOn = nullptr;
}

// State is settled before the signal goes out: a slot can restart a single-shot timer or stop a
// repeating one, and nothing after the emit undoes it.
void ClockTimer::fire()
{
    if (!m_active)
        return;
    if (m_singleShot)
        m_active = false;
    else
        m_armedOn->arm(this, m_interval);
    Q_EMIT timeout();
}

// Changes just the next delay, not m_interval: a 1000 ms repeating timer rearmed with 300 fires
// after 300 ms, then every 1000 ms again.
void ClockTimer::rearm(qint64 delayMs)
{
    if (!m_active)
        return;
    m_armedOn = &Clock::current();
    m_armedOn->arm(this, qMax<qint64>(0, delayMs));
}

namespace Timers {

void nextTurn(QObject *context, std::function<void()> callback)
{
    // Queued even when the caller is on the context's thread, so the callback never runs inside
    // this call.
    QMetaObject::invokeMethod(context, std::move(callback), Qt::QueuedConnection);
}

// The timer deletes itself after firing, so the returned pointer must not be used after that.
// Destroying the context first deletes the timer as its child, and the callback never runs.
ClockTimer *after(qint64 delayMs, QObject *context, std::function<void()> callback)
{
    auto *timer = new ClockTimer(context);
    QObject::connect(timer, &ClockTimer::timeout, context ? context : timer, [timer, callback = std::move(callback)] {
        timer->deleteLater();
        callback();
    });
    timer->start(delayMs, true);
    return timer;
}

// Without a context the timer has no parent, and the caller must delete it.
ClockTimer *every(qint64 intervalMs, QObject *context, std::function<void()> callback)
{
    auto *timer = new ClockTimer(context);
    QObject::connect(timer, &ClockTimer::timeout, context ? context : timer, std::move(callback));
    timer->start(intervalMs, false);
    return timer;
}

QCoro::Task<> sleep(qint64 delayMs)
{
    // Has no parent, so it is deleted by hand once the wait is over.
    auto *timer = new ClockTimer;
    timer->start(delayMs, true);
    co_await qCoro(timer, &ClockTimer::timeout);
    timer->deleteLater();
}

} // namespace Timers
