#pragma once

#include <QDateTime>
#include <QObject>
#include <QtGlobal>

#include <QCoroTask>

#include <chrono>
#include <functional>

class ClockTimer;

// The one source of "now" and of every wait. Tests install a clock of their
// own, so that throttles, countdowns, retries and delays run on virtual time.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual qint64 nowMs() const = 0;
    QDateTime now() const { return QDateTime::fromMSecsSinceEpoch(nowMs()); }

    // Called by ClockTimer: make `timer` fire after `delayMs`, or forget it.
    virtual void arm(ClockTimer *timer, qint64 delayMs) = 0;
    virtual void disarm(ClockTimer *timer) = 0;

    static Clock &current();
    // Installs a clock (not owned); nullptr restores the system clock.
    static void install(Clock *clock);
    // The installed clock, nullptr for the system clock.
    static Clock *installed();
};

class SystemClock : public Clock
{
public:
    qint64 nowMs() const override;
    void arm(ClockTimer *timer, qint64 delayMs) override;
    void disarm(ClockTimer *timer) override;
};

// A timer on the current clock: real time under the system clock, virtual
// time under a test's. Give it its owner as parent: it goes with the owner and
// never fires into a freed object.
class ClockTimer : public QObject
{
    Q_OBJECT

public:
    explicit ClockTimer(QObject *parent = nullptr);
    ~ClockTimer() override;

    void start(qint64 intervalMs, bool singleShot = true);
    void stop();
    bool isActive() const { return m_active; }
    bool isSingleShot() const { return m_singleShot; }
    qint64 interval() const { return m_interval; }

    // Called by the clock when the time is up.
    void fire();
    // Waits `delayMs` more on the current clock, for a clock that goes away
    // while this timer still waits on it.
    void rearm(qint64 delayMs);

Q_SIGNALS:
    void timeout();

private:
    friend class SystemClock;
    QObject *m_realTimer = nullptr;
    Clock *m_armedOn = nullptr;
    qint64 m_interval = 0;
    bool m_singleShot = true;
    bool m_active = false;
};

// The timer helper: every wait of the program goes through these.
namespace Timers {
// Runs `callback` on the next turn of the event loop (no wait, no clock),
// unless `context` is gone by then.
void nextTurn(QObject *context, std::function<void()> callback);
// Runs `callback` once after `delayMs` unless `context` is gone first.
// The returned timer belongs to `context`; stop or delete it to cancel.
ClockTimer *after(qint64 delayMs, QObject *context, std::function<void()> callback);
// Runs `callback` every `intervalMs` while `context` lives, until stopped.
ClockTimer *every(qint64 intervalMs, QObject *context, std::function<void()> callback);
// co_await Timers::sleep(200): resumes after 200 ms of the current clock. The
// awaiting object may be gone by then: check a QPointer after the await.
QCoro::Task<> sleep(qint64 delayMs);
inline QCoro::Task<> sleep(std::chrono::milliseconds delay)
{
    return sleep(qint64(delay.count()));
}
} // namespace Timers
