#pragma once

#include "fake_clock.h"

#include <QDateTime>

#include <memory>

namespace HelpFixture {

// A clock an hour after the previous test's, whose waits pass at once, so no
// toast is taken for a repeat of one the previous test showed.
inline std::unique_ptr<FakeClock> laterClock()
{
    static qint64 start = QDateTime::currentMSecsSinceEpoch();
    start += 3600 * 1000;
    auto clock = std::make_unique<FakeClock>(start);
    clock->passEveryWait();
    return clock;
}

} // namespace HelpFixture
