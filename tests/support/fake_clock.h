#pragma once

#include "framework/clock.h"

#include <QList>
#include <QPointer>

#include <algorithm>

// Virtual time for tests: installed on construction, removed on destruction.
// Timers of the program wait on it; advance() runs the ones that fall due, in
// time order, with "now" at each one's due time.
class FakeClock : public Clock
{
public:
    explicit FakeClock(qint64 startMs = 1'700'000'000'000) : m_now(startMs) { Clock::install(this); }
    ~FakeClock() override { Clock::install(nullptr); }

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
        m_pending.append({m_now + delayMs, ++m_sequence, timer});
    }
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
    quint64 m_sequence = 0;
    QList<Pending> m_pending;
};
