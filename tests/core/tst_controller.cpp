/*
 * Tests how the two controller bases release what they hold when closed, and how they keep loading
 * and error state. A fixture gives a controller one subscription, two timers and a watcher, each
 * of which appends a word to a shared list as it is released or called. Comparing that list after
 * close proves the order, while the counters show that nothing fires later.
 */
#include "base/base_controller.h"
#include "fake_clock.h"
#include "test_support.h"

#include <QObject>
#include <QTest>

#include <stdexcept>

namespace {
// Shared by every fixture in the file, so it has to be emptied before each test.
QStringList order;

// Records what is still alive at each release step, to prove the order.
class Source : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void changed();
};

// A template, so both bases are given exactly the same resources and their results can be
// compared.
template<typename C>
struct Fixture
{
    FakeClock clock;
    Source source;
    // Declared after the clock and the source, so it is destroyed before them and they outlive its
    // timers and watcher.
    C controller;
    int watcherCalls = 0;
    int timerFires = 0;

    Fixture(bool failingSubscription)
    {
        controller.start();
        // Records its word before throwing, so a failing release still leaves a trace in the list.
        controller.addSubscription(Subscription([this, failingSubscription] {
            order << QStringLiteral("subscription");
            if (failingSubscription)
                throw std::runtime_error("stream closed twice");
        }));
        for (int i = 0; i < 2; ++i) {
            ClockTimer *timer = controller.addTimer(5, true, [this] { ++timerFires; });
            // A timer's end makes the source emit, and a watcher still connected answers with its
            // own word. Each timer released in time therefore leaves the pair "timer", "watcher";
            // releasing the watcher first would leave "timer" alone.
            QObject::connect(timer, &QObject::destroyed, &source, [this] {
                order << QStringLiteral("timer");
                Q_EMIT source.changed(); // the watcher must still be live
            });
        }
        controller.watch(&source, &Source::changed, [this] {
            ++watcherCalls;
            order << QStringLiteral("watcher");
        });
    }
};
} // namespace

class TestController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each test function.
    void init() { order.clear(); }

    void loadingFlags()
    {
        BaseController base;
        base.showLoading(QStringLiteral("加载中..."));
        QVERIFY(base.isLoading());
        QCOMPARE(base.loadingMessage(), u"加载中..."_qs);
        base.hideLoading();
        QVERIFY(!base.isLoading());
        QVERIFY(base.loadingMessage().isEmpty());

        OptimizedBaseController optimized;
        optimized.setHasError(true);
        optimized.setErrorMessage(QStringLiteral("网络错误"));
        optimized.showLoading(QStringLiteral("正在删除..."));
        // Starting to load drops the error flag left by an earlier failure.
        QVERIFY(!optimized.hasError());
        optimized.setHasError(true);
        optimized.clearError();
        QVERIFY(!optimized.hasError());
        QVERIFY(optimized.errorMessage().isEmpty());
    }

    void releaseOrderAndNoLateFire()
    {
        Fixture<BaseController> f(false);
        f.controller.close();
        // The subscription goes first, then the two timers, each with the watcher's answer, and
        // the watcher itself last.
        QCOMPARE(order, (QStringList{"subscription", "timer", "watcher", "timer", "watcher"}));
        QCOMPARE(f.controller.resourceCount(), 0);
        // Well past the timers' interval of 5, so one that had survived the close would have
        // fired.
        f.clock.advance(30);
        QCOMPARE(f.timerFires, 0);
        Q_EMIT f.source.changed();
        // Still the two calls made while the timers were released; the signal just sent reached
        // nobody.
        QCOMPARE(f.watcherCalls, 2);
    }

    void optimizedLogsFailureAndReleasesTheRest()
    {
        Fixture<OptimizedBaseController> f(true);
        const TestSupport::LogMark log;
        f.controller.close();
        QVERIFY2(log.text().contains(u"取消订阅失败: stream closed twice"_qs), qPrintable(log.text()));
        QVERIFY(log.text().contains(u"OptimizedBaseController"_qs));
        // The same list as without a failure: the exception is logged and the remaining resources
        // are still released.
        QCOMPARE(order, (QStringList{"subscription", "timer", "watcher", "timer", "watcher"}));
        QCOMPARE(f.controller.resourceCount(), 0);
        Q_EMIT f.source.changed();
        f.clock.advance(30);
        QCOMPARE(f.timerFires, 0);
        QCOMPARE(f.watcherCalls, 2);
    }

    // Nothing after the failing subscription is released by this close, so the list stops at one
    // word, yet the controller counts as closed.
    void plainFailureStopsRelease()
    {
        // The plain base passes the failure on; the controller's close hook catches it.
        Fixture<BaseController> f(true);
        const TestSupport::LogMark log;
        f.controller.close();
        QVERIFY(!log.text().contains(u"取消订阅失败"_qs));
        QVERIFY(f.controller.isClosed());
        QCOMPARE(order, QStringList{"subscription"});
    }
};

QY_REGISTER_TEST(TestController);
#include "tst_controller.moc"
