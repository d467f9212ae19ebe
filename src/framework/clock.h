#pragma once

#include <QDateTime>
#include <QtGlobal>

// The one source of "now". Tests install their own clock so that throttles,
// countdowns and intervals run on virtual time.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual qint64 nowMs() const = 0;
    QDateTime now() const { return QDateTime::fromMSecsSinceEpoch(nowMs()); }

    static const Clock &current();
    // Installs a clock (not owned); nullptr restores the system clock.
    static void install(const Clock *clock);
};

class SystemClock : public Clock
{
public:
    qint64 nowMs() const override;
};
