/*
 * Drives the walkman controller over a fake server, recorded speech and hand-stepped time, and
 * compares the index, the requests and the spoken texts after its moves. A case builds its own
 * Fixture, loads numbered words, calls the controller and then steps the clock. The run calls are
 * coroutines awaited with QCoro::waitFor, whereas nextWord, previousWord and updateConfig are
 * plain calls whose delayed effects show only after f.step.
 */
#include "walkman_fixture.h"

#include "domain/learning/study_plan_api.h"

using namespace WalkmanTesting;

// The controller's moves, settings and lifetime, on a desktop without a
// session bus (so the media session cannot start).
class TestWalkmanController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void withoutABusTheLocalLoopPlays()
    {
        Fixture f;
        TestSupport::ToastLog toasts;
        // Nothing is loaded yet: the start only shows the message for an empty list and leaves the
        // controller stopped. The fixture is closed before it is used again with words.
        f.make();
        QCoro::waitFor(f.controller->runStart());
        QVERIFY(toasts.messages().contains(u"暂无单词可播放"_qs));
        QVERIFY(!f.controller->isPlaying());
        f.close();

        f.loaded(numberedWords(3));
        QCoro::waitFor(f.controller->runStart());
        QVERIFY(f.controller->isPlaying());
        QVERIFY(!f.controller->playsInSession());
        QCOMPARE(f.speech->spoken, QStringList {u"слово0"_qs});
        // A second start while playing changes nothing.
        QCoro::waitFor(f.controller->runStart());
        QCOMPARE(f.speech->spoken.size(), 1);
    }

    void movesWrapAround()
    {
        Fixture f;
        f.loaded(numberedWords(20), 20);
        QCoro::waitFor(f.controller->runJump(19));
        f.controller->nextWord();
        QCOMPARE(f.controller->currentIndex(), 0);
        f.controller->previousWord();
        QCOMPARE(f.controller->currentIndex(), 19);
        // Out of range: logged and left.
        QCoro::waitFor(f.controller->runJump(-1));
        QCoro::waitFor(f.controller->runJump(20));
        QCOMPARE(f.controller->currentIndex(), 19);
        // With auto-next the switched word plays 300 ms later.
        f.step(290);
        // 290 ms fall short of the 300 ms delay and 20 more make 310, so the two checks bracket
        // the moment playback starts.
        QVERIFY(!f.controller->isPlaying());
        f.step(20);
        QTRY_VERIFY(f.controller->isPlaying());
        QCOMPARE(f.speech->spoken.last(), u"слово19"_qs);
    }

    void theFifteenthWordFetchesTheNextBatch()
    {
        Fixture f;
        f.fake.server.setReplies(wordsPath, {batch(numberedWords(20), 100), batch(numberedWords(20, 20), 100)});
        f.loaded(numberedWords(20), 100);
        // Index 13 is the fourteenth word and asks for nothing, so the count is still 1 until
        // nextWord reaches index 14.
        QCoro::waitFor(f.controller->runJump(13));
        QCOMPARE(f.requests(), 1);
        f.controller->nextWord();
        QCOMPARE(f.controller->currentIndex(), 14);
        QTRY_COMPARE(f.controller->loadedWordCount(), 40);
        QCOMPARE(f.requests(), 2);
        // The previous word never fetches.
        f.controller->previousWord();
        f.controller->nextWord();
        QCOMPARE(f.requests(), 2);
    }

    void aJumpPastTheListLoadsEverythingFirst()
    {
        Fixture f;
        f.fake.server.setReplies(wordsPath, {batch(numberedWords(20), 100), batch(numberedWords(20, 20), 100),
                                             batch(numberedWords(20, 20), 100)});
        f.loaded(numberedWords(20), 100);
        f.controller->jumpToWord(25);
        // Batches go 10 ms apart on the clock.
        QVERIFY(f.stepUntil([&] { return f.controller->currentIndex() == 25; }));
        QCOMPARE(f.controller->loadedWordCount(), 40);
        QCOMPARE(f.controller->currentIndex(), 25);
        // The repeated third batch ended the paging.
        QCOMPARE(f.requests(), 3);
        QVERIFY(!f.controller->hasMoreData());
        // 45 lies past the 40 words held and paging has ended, so the index stays and no fourth
        // request goes out.
        QCoro::waitFor(f.controller->runJump(45));
        QCOMPARE(f.controller->currentIndex(), 25);
        QCOMPARE(f.requests(), 3);
    }

    void aQueueSettingRestartsTheWord()
    {
        Fixture f;
        f.loaded(numberedWords(3));
        QCoro::waitFor(f.controller->runJump(1));
        f.step(300);
        QTRY_VERIFY(f.controller->isPlaying());
        const int spoken = int(f.speech->spoken.size());
        WalkmanConfig config = f.controller->config();
        // A new interval leaves playback running. The repeat count set next stops it, and the same
        // word starts again between 190 and 210 ms later.
        config.wordInterval = 3;
        f.controller->updateConfig(config);
        QVERIFY(f.controller->isPlaying());
        config.repeatCount = 2;
        f.controller->updateConfig(config);
        QVERIFY(!f.controller->isPlaying());
        f.step(190);
        QVERIFY(!f.controller->isPlaying());
        f.step(20);
        QTRY_VERIFY(f.controller->isPlaying());
        QCOMPARE(f.controller->currentIndex(), 1);
        QCOMPARE(f.speech->spoken.size(), spoken + 1);
        QCOMPARE(f.speech->spoken.last(), u"слово1"_qs);
    }

    void aSpeedChangedWhileStoppedIsOnlyStored()
    {
        Fixture f;
        f.loaded(numberedWords(3));
        WalkmanConfig config = f.controller->config();
        config.playbackSpeed = 2.0;
        f.controller->updateConfig(config);
        QVERIFY(f.speech->calls.isEmpty());
        QCoro::waitFor(f.controller->runStart());
        // The stored 2.0 takes effect with the first spoken word, where it becomes a speech rate
        // of 0.5.
        QCOMPARE(f.speech->calls.last(), u"speak слово0 ru 0.5"_qs);
    }

    void theRecordTurnsWhilePlaying()
    {
        Fixture f;
        f.loaded(numberedWords(3));
        QCoro::waitFor(f.controller->runStart());
        // 330 ms of playing turn the record by 12 degrees; the same time after the pause adds
        // none.
        f.step(330);
        QVERIFY(qAbs(f.controller->recordRotation() - 12.0) < 1e-6);
        f.controller->pausePlayback();
        f.step(330);
        QVERIFY(qAbs(f.controller->recordRotation() - 12.0) < 1e-6);
    }

    // Paging still on its way when the route closes: nothing of the
    // controller is touched afterwards, and no further batch is asked for.
    void closingWhilePagingIsClean()
    {
        Fixture f;
        // The second batch is held back 300 ms so that the close falls while it is awaited.
        f.fake.server.setReplies(wordsPath, {batch(numberedWords(20), 100), batch(numberedWords(20, 20), 100, 300)});
        f.loaded(numberedWords(20), 100);
        QCoro::waitFor(f.controller->runStart());
        // Connected rather than awaited, so the paging is still running when the route closes.
        QCoro::connect(f.controller->preloadAllWords(), qApp, [] {});
        QTRY_COMPARE(f.requests(), 2);
        f.close();
        QVERIFY(!f.controller);
        // A later call on the same client is answered after the earlier one.
        const StudyPlanApi api(f.fake.http.get());
        QCoro::waitFor(api.getWords(u"b1"_qs, false, u"traditional"_qs, 3, 20));
        f.step(100);
        // The first batch, the second batch and the call made here give 3; paging that had gone on
        // would have added a fourth.
        QCOMPARE(f.requests(), 3);
    }
};

QY_REGISTER_TEST(TestWalkmanController);
#include "tst_walkman_controller.moc"
