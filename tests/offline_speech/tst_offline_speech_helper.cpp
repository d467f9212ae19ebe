/*
 * Runs OfflineSpeechHelper against small shell scripts and checks what callers see when the
 * process dies, hangs, is kept busy or cannot be found. A script prints a ready event, then reads
 * requests from standard input line by line and acts on them. The processes run in real time, so
 * results are polled for, while the request timeout is driven by a fake clock that a test moves by
 * hand.
 */
#include "fake_clock.h"
#include "speech/offline_speech_helper.h"
#include "test_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <QCoroTask>

namespace {
// A stand-in helper: says it is ready, then reads one request and acts it out.
QString writeScript(const QString &dir, const QByteArray &onRequest)
{
    const QString path = dir + QStringLiteral("/helper.sh");
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return {};
    // Every launch appends an "x" line to the starts file, so its line count is the number of
    // launches. The read blocks until a request arrives, which keeps onRequest from running during
    // start-up.
    script.write("#!/bin/sh\necho x >> '" + QFile::encodeName(dir) + "/starts'\n"
                 "echo '{\"event\":\"ready\",\"version\":\"test\"}'\nread line\n" + onRequest + "\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}
} // namespace

class TestOfflineSpeechHelper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void failedRequestsRestartTheHelper_data()
    {
        QTest::addColumn<QByteArray>("onRequest");
        QTest::addColumn<bool>("needsTimeout");
        QTest::addColumn<QString>("error");
        QTest::addRow("dies") << QByteArray("echo 'terminate called' >&2; exit 134") << false << u"意外退出: terminate called"_qs;
        // With exec, sleep takes over the shell's process, so ending the helper ends the sleep too
        // and leaves no child behind.
        QTest::addRow("hangs") << QByteArray("exec sleep 600") << true << u"响应超时"_qs;
        QTest::addRow("talks nonsense, then hangs") << QByteArray("echo nonsense; exec sleep 600") << true << u"响应超时"_qs;
    }
    void failedRequestsRestartTheHelper()
    {
        QFETCH(QByteArray, onRequest);
        QFETCH(bool, needsTimeout);
        QFETCH(QString, error);
        FakeClock clock;
        QTemporaryDir dir;
        OfflineSpeechHelper helper({writeScript(dir.path(), onRequest), dir.path()});

        std::optional<OfflineSpeechHelper::Reply> reply;
        // The coroutine reaches helper through the closure, so ask must stay alive while a request
        // is suspended; a temporary lambda would dangle.
        const auto ask = [&helper](std::optional<OfflineSpeechHelper::Reply> *out) -> QCoro::Task<> {
            *out = co_await helper.generate(u"ru"_qs, u"да"_qs, 0, 0.65);
        };
        ask(&reply);
        if (needsTimeout) {
            QTRY_VERIFY(clock.pendingTimers() > 0); // the request is on its way
            // One millisecond short of the limit must not end the request. The real 50 ms wait
            // gives a premature reply time to show up before the last step.
            clock.advance(OfflineSpeechHelper::generateTimeoutMs - 1);
            QTest::qWait(50);
            QVERIFY(!reply);
            clock.advance(1);
        }
        QTRY_VERIFY(reply);
        QVERIFY(!reply->ok);
        QVERIFY(reply->crashed);
        QVERIFY2(reply->error.contains(error), qPrintable(reply->error));

        // The next request starts a fresh helper.
        std::optional<OfflineSpeechHelper::Reply> again;
        ask(&again);
        // Two lines mean two launches: the first process was not reused after its failure.
        QTRY_COMPARE(TestSupport::readFile(dir.path() + QStringLiteral("/starts")), u"x\nx\n"_qs);
        if (needsTimeout) {
            QTRY_VERIFY(clock.pendingTimers() > 0);
            clock.advance(OfflineSpeechHelper::generateTimeoutMs);
        }
        QTRY_VERIFY(again);
        QVERIFY(again->crashed);
        // Failed requests alone don't mark the helper unusable, since it did start both times.
        QVERIFY(!helper.unavailable());
    }

    void requestsWaitTheirTurn()
    {
        FakeClock clock;
        QTemporaryDir dir;
        // Answers each request in order, a little later, with no samples.
        const QString path = dir.path() + QStringLiteral("/helper.sh");
        QFile script(path);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The counter lives in one process and comes back as sampleRate, so 1, 2, 3 shows both the
        // order and that no restart happened between requests.
        script.write("#!/bin/sh\necho '{\"event\":\"ready\"}'\n"
                     "n=0; while read line; do n=$((n+1)); sleep 0.05; echo \"{\\\"ok\\\":true,\\\"sampleRate\\\":$n}\"; done\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        OfflineSpeechHelper helper({path, dir.path()});
        QList<int> order;
        const auto ask = [&helper, &order]() -> QCoro::Task<> {
            const OfflineSpeechHelper::Reply reply = co_await helper.generate(u"ru"_qs, u"да"_qs, 0, 1);
            order.append(reply.sampleRate);
        };
        ask();
        ask();
        ask();
        QTRY_COMPARE(order.size(), 3);
        QCOMPARE(order, (QList<int>{1, 2, 3}));
    }

    void unusableHelperIsReportedOnce()
    {
        QTemporaryDir dir;
        OfflineSpeechHelper helper({dir.path() + QStringLiteral("/missing"), dir.path()});
        QVERIFY(!helper.checkLocations().ok());
        const Status first = QCoro::waitFor(helper.ensureStarted());
        QVERIFY(!first.ok());
        QVERIFY(helper.unavailable());
        // Once start-up has failed, a request still completes, with ok false. crashed stays false
        // because no process was there to die.
        const OfflineSpeechHelper::Reply reply = QCoro::waitFor(helper.generate(u"ru"_qs, u"да"_qs, 0, 1));
        QVERIFY(!reply.ok);
        QVERIFY(!reply.crashed);
    }
};

QY_REGISTER_TEST(TestOfflineSpeechHelper);
#include "tst_offline_speech_helper.moc"
