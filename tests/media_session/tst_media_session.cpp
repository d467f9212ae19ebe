/*
 * Runs AppAudioService over fake speech and a fake clock, and compares the calls speech receives
 * with what the applet's bus connection sees. A Player holds one service and its fakes for the
 * length of one test. After start() the queue plays in its own loop, so a test waits with
 * waitSpoken() until the loop has reached the clip it needs, then acts through the applet or the
 * service. playOut() finishes the clips that follow. Queue positions are zero-based, and a queue
 * that has run out stands one past its last item.
 */
#include "media_session_fixture.h"
#include "speech/app_audio_service.h"
#include "test_support.h"

#include <QCoroTask>
#include <QFileInfo>
#include <QTest>

namespace {

const QString player = QStringLiteral("org.mpris.MediaPlayer2.Player");

// An empty language or word index leaves its key out, while an empty text is stored as it is:
// item(QString()) puts an empty item in a queue.
QueueItem item(const QString &text, const QString &language = {}, const QString &wordIndex = {})
{
    QueueItem entry {{QStringLiteral("text"), text}};
    if (!language.isEmpty())
        entry.insert(QStringLiteral("language"), language);
    if (!wordIndex.isEmpty())
        entry.insert(QStringLiteral("wordIndex"), wordIndex);
    return entry;
}

// The queue player over fake speech, its session on the private bus, and
// the applet's connection watching it. Time stands still unless a test
// moves it: clips end when the test ends them.
struct Player
{
    Player()
    {
        service = Registry::instance().put<AppAudioService>(new AppAudioService(speech));
    }
    ~Player()
    {
        // Speech closes first so that a loop waiting on a clip can end before the registry is
        // reset. A null handler has no loop to wait for. The wait's result is dropped, so teardown
        // goes on after patienceMs in either case.
        speech->close();
        (void)QTest::qWaitFor(
            [this] { return !service->handler() || !service->handler()->isLoopRunning(); }, TestSupport::patienceMs);
        TestSupport::resetRegistry();
    }

    // Starts the queue; the task ends with the loop, so it runs on its own.
    void start(const QList<QueueItem> &items, double speed = 1.0)
    {
        // The wait for a session below drops its result too, so a failed start shows only in
        // startStatus and in the test's later checks.
        QCoro::connect(service->startTtsQueue(items, speed), service, [this](const Status &status) {
            startStatus = status;
        });
        (void)QTest::qWaitFor([this] { return service->session() != nullptr; }, TestSupport::patienceMs);
    }
    // Counts the words since the Player was built, not since the last call: the second clip is
    // waitSpoken(2). It also succeeds when speech is already further on.
    bool waitSpoken(int count)
    {
        return QTest::qWaitFor([this, count] { return speech->spoken.size() >= count; }, TestSupport::patienceMs);
    }
    // Ends each clip as it starts, until the loop ends or stays paused.
    void playOut()
    {
        // At most 50 rounds of 5 ms, so a loop that stays paused makes this return after some 250
        // ms instead of hanging. qWait runs the event loop, without which the queue could not move
        // on to its next clip.
        for (int i = 0; i < 50 && service->handler() && service->handler()->isLoopRunning(); ++i) {
            if (speech->playing && !speech->paused)
                speech->finishClip();
            QTest::qWait(5);
        }
    }
    // A missing handler counts as not ended here, unlike in the destructor, so a queue that never
    // started fails the wait.
    bool waitLoopEnded()
    {
        return QTest::qWaitFor(
            [this] { return service->handler() && !service->handler()->isLoopRunning(); }, TestSupport::patienceMs);
    }

    // Declared first, so it exists before the service is built and is destroyed after the other
    // members.
    FakeClock clock;
    std::shared_ptr<FakeQueueSpeech> speech = std::make_shared<FakeQueueSpeech>();
    AppAudioService *service = nullptr;
    BusObserver applet;
    // Empty until the start task completes, so a value means that startTtsQueue() has returned.
    std::optional<Status> startStatus;
};

} // namespace

// The queue player as the desktop sees it over MPRIS, and the queue it speaks.
class TestMediaSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after each test function and data row, when the local Player has already been
    // destroyed.
    void cleanup() { TestSupport::flushDeferredDeletes(); }

    void queuePlaysThroughAndEnds()
    {
        Player p;
        p.start({item(u"один"_qs), item(QString()), item(u"二"_qs, u"zh"_qs), item(u"три"_qs)}, 1.5);
        p.playOut();
        QVERIFY(p.waitLoopEnded());
        QTRY_VERIFY(p.startStatus.has_value());
        QVERIFY(p.startStatus->ok());
        // The empty item is neither spoken nor published.
        QCOMPARE(p.speech->spoken, QStringList({u"один"_qs, u"二"_qs, u"три"_qs}));
        // The ids carry 1, 3 and 4: the empty item is passed over but keeps its place in the count
        // of four.
        QTRY_COMPARE(p.applet.trackIds,
                     QStringList({u"/queyan/track/walkman_2d1_2f4"_qs, u"/queyan/track/walkman_2d3_2f4"_qs,
                                  u"/queyan/track/walkman_2d4_2f4"_qs}));
        // The speed goes with each call as the rate offset.
        QVERIFY(p.speech->calls.contains(u"speak 二 zh 0.5"_qs));
        // The session outlives the loop: the player still answers on the bus and offers Play,
        // while Pause and Next are withdrawn and the last track's metadata stays.
        QCOMPARE(p.applet.property(u"PlaybackStatus"_qs).toString(), u"Stopped"_qs);
        QCOMPARE(p.applet.property(u"CanPlay"_qs).toBool(), true);
        QCOMPARE(p.applet.property(u"CanPause"_qs).toBool(), false);
        QCOMPARE(p.applet.property(u"CanGoNext"_qs).toBool(), false);
        const QVariantMap last = p.applet.metadata();
        QCOMPARE(last.value(u"xesam:title"_qs).toString(), u"три"_qs);
        // This item names no language and is labelled as Russian reading.
        QCOMPARE(last.value(u"xesam:artist"_qs).toStringList(), QStringList({u"俄语朗读"_qs}));
        QCOMPARE(p.service->isPlaying(), false);
        // The empty item counts here too: the last index is 3, and the ended queue stands at 4.
        QCOMPARE(p.service->currentQueueIndex(), 4);
    }

    void rootProperties()
    {
        Player p;
        // Building the service alone puts no player on the bus, so this has to be checked before
        // start().
        QTRY_VERIFY(!p.applet.isPlayerOnBus());
        p.start({item(u"один"_qs)});
        QVERIFY(p.applet.isPlayerOnBus());
        // MPRIS keeps Identity, DesktopEntry and CanQuit on the root interface, not on the
        // player's, so its name has to be passed.
        const QString root = QStringLiteral("org.mpris.MediaPlayer2");
        QCOMPARE(p.applet.property(u"Identity"_qs, root).toString(), u"雀言坊"_qs);
        QCOMPARE(p.applet.property(u"DesktopEntry"_qs, root).toString(), u"queyan"_qs);
        QCOMPARE(p.applet.property(u"CanQuit"_qs, root).toBool(), false);
        QCOMPARE(p.applet.property(u"CanControl"_qs).toBool(), true);
    }

    // The applet's buttons while the second of three items plays.
    void sessionMethods_data()
    {
        QTest::addColumn<QStringList>("methods");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("spoken"); // once the clips after the methods end
        QTest::addColumn<QStringList>("speechCalls"); // besides speak and the loop's stops
        // The position at the end: 3 when the three items have run out, 1 when the second is still
        // paused.
        QTest::addColumn<int>("index");

        const QStringList all {u"один"_qs, u"два"_qs, u"три"_qs};
        QTest::addRow("next: the next item, not the one after")
            << QStringList {u"Next"_qs} << u"Stopped"_qs << QStringList({u"один"_qs, u"два"_qs, u"три"_qs})
            << QStringList() << 3;
        // Goes from index 1 back to 0 and plays on from there, so the first two items are spoken
        // twice.
        QTest::addRow("previous: the item before, then on")
            << QStringList {u"Previous"_qs} << u"Stopped"_qs
            << QStringList({u"один"_qs, u"два"_qs, u"один"_qs, u"два"_qs, u"три"_qs}) << QStringList() << 3;
        QTest::addRow("pause") << QStringList {u"Pause"_qs} << u"Paused"_qs << QStringList({u"один"_qs, u"два"_qs})
                               << QStringList({u"pause"_qs}) << 1;
        QTest::addRow("play-pause while playing pauses")
            << QStringList {u"PlayPause"_qs} << u"Paused"_qs << QStringList({u"один"_qs, u"два"_qs})
            << QStringList({u"pause"_qs}) << 1;
        // Resuming continues the same clip, so the second item appears only once in the spoken
        // words.
        QTest::addRow("play after pause resumes the clip")
            << QStringList {u"Pause"_qs, u"Play"_qs} << u"Stopped"_qs << all
            << QStringList({u"pause"_qs, u"resume"_qs}) << 3;
        QTest::addRow("play-pause twice") << QStringList {u"PlayPause"_qs, u"PlayPause"_qs} << u"Stopped"_qs << all
                                          << QStringList({u"pause"_qs, u"resume"_qs}) << 3;
        // Stop puts the position back to 0, whereas running off the end leaves it at 3.
        QTest::addRow("stop") << QStringList {u"Stop"_qs} << u"Stopped"_qs << QStringList({u"один"_qs, u"два"_qs})
                              << QStringList() << 0;
    }
    void sessionMethods()
    {
        QFETCH(QStringList, methods);
        QFETCH(QString, status);
        QFETCH(QStringList, spoken);
        QFETCH(QStringList, speechCalls);
        QFETCH(int, index);
        Player p;
        p.start({item(u"один"_qs), item(u"два"_qs), item(u"три"_qs)});
        QVERIFY(p.waitSpoken(1));
        // Ending the first clip takes the loop to index 1, where there is an item on both sides
        // and neither skip is at an edge.
        p.speech->finishClip();
        QVERIFY(p.waitSpoken(2));
        QCOMPARE(p.applet.property(u"PlaybackStatus"_qs).toString(), u"Playing"_qs);
        QCOMPARE(p.applet.property(u"CanGoPrevious"_qs).toBool(), true);
        for (const QString &method : methods) {
            const QDBusMessage reply = p.applet.call(player, method);
            QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
            // Lets the loop act on one method before the next arrives, as in the rows that pause
            // and then play.
            QTest::qWait(20);
        }
        p.playOut();
        QTRY_COMPARE(p.speech->spoken, spoken);
        QTRY_COMPARE(p.applet.property(u"PlaybackStatus"_qs).toString(), status);
        QStringList others = p.speech->calls;
        // The loop makes speak and stop calls of its own. Without them, only what the buttons
        // asked of speech is left to compare.
        others.removeIf([](const QString &call) { return call.startsWith(u"speak") || call == u"stop"; });
        QCOMPARE(others, speechCalls);
        QCOMPARE(p.service->handler()->currentQueueIndex(), index);
    }

    void skipsAtTheEnds_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<int>("finished"); // clips finished before the skip
        QTest::addRow("previous on the first item") << u"Previous"_qs << 0;
        QTest::addRow("next on the last item") << u"Next"_qs << 2;
    }
    void skipsAtTheEnds()
    {
        QFETCH(QString, method);
        QFETCH(int, finished);
        Player p;
        p.start({item(u"один"_qs), item(u"два"_qs), item(u"три"_qs)});
        // Each clip must have started before it can be finished. With finished = 2 the loop is
        // left at index 2, the last item.
        for (int i = 0; i < finished; ++i) {
            QVERIFY(p.waitSpoken(i + 1));
            p.speech->finishClip();
        }
        QVERIFY(p.waitSpoken(finished + 1));
        const QStringList before = p.speech->calls;
        // A skip with nowhere to go is still answered as a success, not with a bus error.
        QCOMPARE(p.applet.call(player, method).type(), QDBusMessage::ReplyMessage);
        // The test expects no change, so the loop needs time in which a wrong reaction could show.
        QTest::qWait(50);
        QCOMPARE(p.speech->calls, before);
        QCOMPARE(p.service->handler()->currentQueueIndex(), finished);
    }

    void jumps_data()
    {
        QTest::addColumn<int>("wordIndex");
        QTest::addColumn<bool>("afterEnd"); // the queue had ended before the jump
        QTest::addColumn<QStringList>("spokenAfter");
        // Word 1 belongs to a Russian and a Chinese item; the jump lands on the Russian one at
        // index 2 and passes over the Chinese item of word 0.
        QTest::addRow("to a word") << 1 << false << QStringList({u"два"_qs, u"二"_qs, u"三"_qs});
        // Only a Chinese item has word 2, so it is no target: the jump is ignored and the queue
        // goes on from index 1.
        QTest::addRow("to a word of Chinese items only") << 2 << false << QStringList({u"一"_qs, u"два"_qs, u"二"_qs, u"三"_qs});
        QTest::addRow("to a word not in the queue") << 9 << false << QStringList({u"一"_qs, u"два"_qs, u"二"_qs, u"三"_qs});
        QTest::addRow("after the end: a loop from the target") << 1 << true << QStringList({u"два"_qs, u"二"_qs, u"三"_qs});
        // With the loop ended and no target found, no new loop starts and nothing is spoken.
        QTest::addRow("after the end, nowhere to go") << 2 << true << QStringList();
    }
    void jumps()
    {
        QFETCH(int, wordIndex);
        QFETCH(bool, afterEnd);
        QFETCH(QStringList, spokenAfter);
        Player p;
        p.start({item(u"один"_qs, u"ru"_qs, u"0"_qs), item(u"一"_qs, u"zh"_qs, u"0"_qs),
                 item(u"два"_qs, u"ru"_qs, u"1"_qs), item(u"二"_qs, u"zh"_qs, u"1"_qs),
                 item(u"三"_qs, u"zh"_qs, u"2"_qs)});
        if (afterEnd) {
            p.playOut();
            QVERIFY(p.waitLoopEnded());
            QCOMPARE(p.speech->spoken.size(), 5);
        } else {
            QVERIFY(p.waitSpoken(1));
        }
        // One word while the queue is running, five after its end; mid(before) below leaves just
        // the words that follow the jump.
        const qsizetype before = p.speech->spoken.size();
        QCoro::connect(p.service->playFromWordIndex(wordIndex), p.service, [] {});
        p.playOut();
        QVERIFY(p.waitLoopEnded());
        QTest::qWait(50);
        QCOMPARE(p.speech->spoken.mid(before), spokenAfter);
    }

    // The loop's wait for a paused clip ends with the facade's limit.
    void pauseLongerThanCompletionWait()
    {
        Player p;
        p.start({item(u"один"_qs), item(u"два"_qs)});
        QVERIFY(p.waitSpoken(1));
        QCOMPARE(p.applet.call(player, u"Pause"_qs).type(), QDBusMessage::ReplyMessage);
        QTRY_COMPARE(p.applet.property(u"PlaybackStatus"_qs).toString(), u"Paused"_qs);
        // One millisecond short of the limit the loop must still be waiting; the single
        // millisecond added below ends it.
        p.clock.advance(ForegroundAudioHandler::completionTimeoutMs - 1);
        QTest::qWait(20);
        QVERIFY(p.service->handler()->isLoopRunning());
        // A paused queue still counts as playing as long as its loop runs.
        QCOMPARE(p.service->isPlaying(), true);
        p.clock.advance(1);
        QVERIFY(p.waitLoopEnded());
        QCOMPARE(p.speech->spoken, QStringList({u"один"_qs}));
        // The position has moved past the paused item, although the second item was never spoken.
        QCOMPARE(p.service->currentQueueIndex(), 1);
        QCOMPARE(p.service->isPlaying(), false);
        QTRY_COMPARE(p.applet.property(u"PlaybackStatus"_qs).toString(), u"Stopped"_qs);
        QCOMPARE(p.applet.property(u"CanPlay"_qs).toBool(), true);
    }

    // A new queue while the old one speaks: one loop, over the new queue
    // from its first item, also when the old loop outlasts the 500 ms wait.
    void newQueueWhileSpeaking_data()
    {
        QTest::addColumn<qint64>("speakMs");
        QTest::addRow("the old loop ends at the stop") << qint64(0);
        // 1000 ms of fake time is longer than the 500 ms for which the new start waits for the old
        // loop.
        QTest::addRow("the old loop is still in its speak") << qint64(1000);
    }
    void newQueueWhileSpeaking()
    {
        QFETCH(qint64, speakMs);
        Player p;
        // Has to be set before start(), since the first speak follows at once.
        p.speech->speakMs = speakMs;
        p.start({item(u"один"_qs), item(u"два"_qs), item(u"три"_qs)});
        QVERIFY(p.waitSpoken(1));
        QCoro::connect(p.service->startTtsQueue({item(u"一"_qs, u"zh"_qs), item(u"二"_qs, u"zh"_qs)}, 1.0),
                       p.service, [] {});
        // Between the old loop's end and the new one's start no loop runs: wait for the words, then the end.
        const auto busy = [&] { return p.speech->spoken.size() < 3 || p.service->handler()->isLoopRunning(); };
        // Up to 80 steps of 100 ms give 8000 ms of fake time for some 400 ms of real waiting, well
        // over the 1000 ms speaks and the 500 ms wait together.
        for (int i = 0; i < 80 && busy(); ++i) {
            p.clock.advance(100);
            if (p.speech->playing)
                p.speech->finishClip();
            QTest::qWait(5);
        }
        QVERIFY(p.waitLoopEnded());
        // The rest of the old queue must never be spoken, even when its loop ends late.
        QCOMPARE(p.speech->spoken, QStringList({u"один"_qs, u"一"_qs, u"二"_qs}));
        // Counted in the new queue: one past its two items.
        QCOMPARE(p.service->currentQueueIndex(), 2);
    }

    void refusedItemIsPassedOver()
    {
        Player p;
        // A refused word does not enter the spoken list, and the loop goes on to the next item
        // instead of ending.
        p.speech->refused = {u"два"_qs};
        p.start({item(u"один"_qs), item(u"два"_qs), item(u"три"_qs)});
        p.playOut();
        QVERIFY(p.waitLoopEnded());
        QCOMPARE(p.speech->spoken, QStringList({u"один"_qs, u"три"_qs}));
    }

    void nowPlayingBadge()
    {
        Player p;
        // Before any start there is nothing to stop and no player on the bus.
        QCoro::waitFor(p.service->stopForeground());
        QTRY_VERIFY(!p.applet.isPlayerOnBus());
        // Shows the player without a queue: the first argument becomes the artist and the second
        // the title.
        QVERIFY(QCoro::waitFor(p.service->startForeground(u"雀言坊 · 随身听"_qs, u"随身听播放中"_qs)).ok());
        QCOMPARE(p.service->isPlaying(), true);
        QCOMPARE(p.applet.property(u"PlaybackStatus"_qs).toString(), u"Playing"_qs);
        // There is no queue loop behind the badge, so Pause is not offered although the status is
        // Playing.
        QCOMPARE(p.applet.property(u"CanPause"_qs).toBool(), false);
        const QVariantMap metadata = p.applet.metadata();
        QCOMPARE(metadata.value(u"mpris:trackid"_qs).toString(), u"/queyan/track/walkman_2dplaying"_qs);
        QCOMPARE(metadata.value(u"xesam:title"_qs).toString(), u"随身听播放中"_qs);
        QCOMPARE(metadata.value(u"xesam:artist"_qs).toStringList(), QStringList({u"雀言坊 · 随身听"_qs}));
        // MPRIS gives lengths in microseconds, so this is 60 seconds.
        QCOMPARE(metadata.value(u"mpris:length"_qs).toLongLong(), 60'000'000LL);
        // Artwork is optional: it is checked only when the service has a valid address for it.
        if (p.service->artUri().isValid()) {
            QCOMPARE(metadata.value(u"mpris:artUrl"_qs).toString(), p.service->artUri().toString());
            QVERIFY(QFileInfo(AppAudioService::artworkPath()).size() > 0);
        }
        QCoro::waitFor(p.service->stopForeground());
        QCOMPARE(p.applet.property(u"PlaybackStatus"_qs).toString(), u"Stopped"_qs);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the .moc include below is needed for its
// meta-object code.
QY_REGISTER_TEST(TestMediaSession);
#include "tst_media_session.moc"
