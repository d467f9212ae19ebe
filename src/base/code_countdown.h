#pragma once

#include <QObject>
#include <QPointer>

class ClockTimer;

// The wait before a new verification code may be asked for: one tick a
// second on the clock, down to 0; the tick after 0 ends it. Each form words
// the seconds itself.
class CodeCountdown : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    int seconds() const { return m_seconds; }
    // Starts again from `seconds`, dropping a countdown that runs.
    void start(int seconds);
    void stop();

Q_SIGNALS:
    void changed();

private:
    void tick();

    int m_seconds = 0;
    QPointer<ClockTimer> m_timer;
};
