#pragma once

#include "framework/clock.h"

// Virtual time for tests: installed on construction, removed on destruction.
class FakeClock : public Clock
{
public:
    explicit FakeClock(qint64 startMs = 1'700'000'000'000) : m_now(startMs) { Clock::install(this); }
    ~FakeClock() override { Clock::install(nullptr); }

    qint64 nowMs() const override { return m_now; }
    void advance(qint64 ms) { m_now += ms; }
    void set(qint64 ms) { m_now = ms; }
    void setDateTime(const QDateTime &dateTime) { m_now = dateTime.toMSecsSinceEpoch(); }

private:
    qint64 m_now;
};
