#pragma once

#include "fake_clock.h"

#include <QTest>

namespace LearningPages {
// Moves virtual time on in small steps while real time lets replies and
// queued work arrive.
inline void step(FakeClock &clock, qint64 ms)
{
    for (qint64 done = 0; done < ms; done += 20) {
        clock.advance(20);
        QTest::qWait(2);
    }
}
} // namespace LearningPages
