#pragma once

#include "framework/clock.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>

#include <algorithm>
#include <functional>

// Virtual time for tests: installed on construction; on destruction the clock
// that was installed before comes back (the test runner's own, see
// gui_test_main.cpp).
// Timers of the program wait on it; advance() runs the ones that fall due, in
// time order, with "now" at each one's due time.
class FakeClock : public Clock
{
public:
    explicit FakeClock(qint64 startMs = 1'700'000'000'000) : m_now(startMs), m_previous(Clock::installed())
    {
        Clock::install(this);
    }
    ~FakeClock() override
    {
        // Timers still waiting go on waiting on the clock that comes back.
        const QList<Pending> pending = m_pending;
        m_pending.clear();
        Clock::install(m_previous);
        for (const Pending &p : pending) {
            if (p.timer)
                p.timer->rearm(p.dueMs - m_now);
        }
    }

    qint64 nowMs() const override { return m_now; }
    void set(qint64 ms) { m_now = ms; }
    void setDateTime(const QDateTime &dateTime) { m_now = dateTime.toMSecsSinceEpoch(); }

    // Moves time forward by `ms`, firing every timer due on the way.
    void advance(qint64 ms)
    {
        const qint64 target = m_now + ms;
        while (true) {
            auto next = std::min_element(m_pending.begin(), m_pending.end(), [](const Pending &a, const Pending &b) {
                return a.dueMs != b.dueMs ? a.dueMs < b.dueMs : a.sequence < b.sequence;
            });
            if (next == m_pending.end() || next->dueMs > target)
                break;
            const Pending due = *next;
            m_pending.erase(next);
            m_now = std::max(m_now, due.dueMs);
            if (due.timer)
                due.timer->fire();
        }
        m_now = target;
    }
    // Timers waiting on this clock.
    int pendingTimers() const
    {
        return int(std::count_if(m_pending.begin(), m_pending.end(), [](const Pending &p) { return bool(p.timer); }));
    }

    void arm(ClockTimer *timer, qint64 delayMs) override
    {
        disarm(timer);
        const qint64 due = m_now + delayMs + m_lateMs;
        m_pending.append({due, ++m_sequence, timer});
        if (onArm)
            onArm(delayMs);
        if (m_passWaits)
            // A wait queued to pass while passing was on does not jump time
            // once a test has turned it off.
            Timers::nextTurn(&m_context, [this, due] {
                if (m_passWaits)
                    advance(std::max<qint64>(0, due - m_now));
            });
    }

    // Every wait then passes on the next turn of the event loop: the code under
    // test runs its delays and retries without taking their time. Install the
    // clock for the whole life of what it times.
    void passEveryWait(bool pass = true) { m_passWaits = pass; }
    // Every wait then ends `ms` after its time, as on a busy event loop.
    void wakeLate(qint64 ms) { m_lateMs = ms; }

    // Told of every wait that starts (its length), e.g. to let it pass at once.
    std::function<void(qint64 delayMs)> onArm;
    void disarm(ClockTimer *timer) override
    {
        m_pending.removeIf([timer](const Pending &p) { return p.timer == timer || !p.timer; });
    }

private:
    struct Pending
    {
        qint64 dueMs;
        quint64 sequence;
        QPointer<ClockTimer> timer;
    };
    qint64 m_now;
    Clock *m_previous;
    QObject m_context; // the passing waits queued by this clock go with it
    quint64 m_sequence = 0;
    bool m_passWaits = false;
    qint64 m_lateMs = 0;
    QList<Pending> m_pending;
};
