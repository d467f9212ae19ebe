#pragma once

#include "fake_clock.h"
#include "test_support.h"

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <functional>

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

// Until `done`, virtual time moving on in small steps while real time lets
// the fake server answer; false when it never holds.
inline bool waitFor(FakeClock &clock, const std::function<bool()> &done)
{
    for (int turn = 0; turn < 2000; ++turn) {
        if (done())
            return true;
        clock.advance(20);
        QTest::qWait(2);
    }
    return done();
}

inline QString textOf(QQuickItem *item)
{
    return item ? item->property("text").toString() : QString();
}

// The window as drawn, kept under the sandbox for a look.
inline void grab(QQuickWindow *window, const QString &name)
{
    const QImage image = window->grabWindow();
    QVERIFY(!image.isNull());
    QVERIFY(image.save(TestSupport::sandboxRoot() + u'/' + name + u".png"));
}
} // namespace LearningPages
