#pragma once

#include "fake_clock.h"
#include "test_support.h"

#include <QImage>
#include <QQuickWindow>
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

// The window as drawn, kept under the sandbox for a look.
inline void grab(QQuickWindow *window, const QString &name)
{
    const QImage image = window->grabWindow();
    QVERIFY(!image.isNull());
    QVERIFY(image.save(TestSupport::sandboxRoot() + u'/' + name + u".png"));
}
} // namespace LearningPages
