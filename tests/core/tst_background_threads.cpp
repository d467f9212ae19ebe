#include "framework/background_threads.h"
#include "test_support.h"

#include <QElapsedTimer>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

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

    // A thread that blocks while it holds a stream of its own (as the speech
    // client does on its socket) does not keep the process from ending.
    void endNowPassesAHeldStream()
    {
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            FILE *held = std::tmpfile();
            std::thread([held] {
                ::flockfile(held);
                ::pause();
            }).detach();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            BackgroundThreads::endNow(7);
        }
        int status = 0;
        QElapsedTimer waited;
        waited.start();
        while (::waitpid(child, &status, WNOHANG) == 0 && waited.elapsed() < 20000)
            QThread::msleep(10);
        if (waited.elapsed() >= 20000) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            QFAIL("the process did not end");
        }
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 7);
    }
};

QY_REGISTER_TEST(TestBackgroundThreads);
#include "tst_background_threads.moc"
