#include "framework/background_threads.h"
#include "test_support.h"

#include <QTest>

#include <atomic>
#include <chrono>

// The end of main asks whether a blocking call still runs on a thread of its
// own: the answer waits for the last one and says no while one blocks.
class TestBackgroundThreads : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void settleWaitsForTheLastOne()
    {
        using namespace std::chrono_literals;
        std::atomic<bool> release = false;
        std::unique_ptr<QThread> blocked = BackgroundThreads::start([&] {
            while (!release)
                QThread::msleep(1);
        });
        std::unique_ptr<QThread> quick = BackgroundThreads::start([] {});
        QVERIFY(quick->wait(10000));
        QVERIFY(!BackgroundThreads::settle(20ms));
        release = true;
        QVERIFY(BackgroundThreads::settle(10s));
        QVERIFY(blocked->wait(10000));
    }
};

QY_REGISTER_TEST(TestBackgroundThreads);
#include "tst_background_threads.moc"
