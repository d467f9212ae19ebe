/*
 * Checks that a walkman start either hands its words to the session's audio queue or plays them in
 * a local loop, and that the page follows the queue. The first two tests load the development book
 * through the fixture and start the controller; the third drives an index sync directly against an
 * audio service. Speech is faked, so a clip ends when a test calls finishClip, and polling
 * advances with stepped time.
 */
#include "test_paths.h"
#include "walkman_fixture.h"

#include "../media_session/media_session_fixture.h"
#include "modules/walkman/managers/walkman_index_sync.h"

using namespace WalkmanTesting;

// The walkman in the desktop's media session, on a private session bus.
class TestWalkmanSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The development server's book.
    static void loadDevelopmentBook(Fixture &f)
    {
        QVERIFY(f.fake.server.loadFixtures(QStringLiteral(QUEYAN_DEV_FIXTURES)));
        f.make(QVariantMap {{u"bookId"_qs, u"b1"_qs}});
        // Loading finishes asynchronously, and the tests rely on at least the first words being
        // there before they start playback.
        QTRY_VERIFY(f.controller->loadedWordCount() > 2);
    }

    void wordsPlayInTheMediaSession()
    {
        Fixture f(0);
        BusObserver applet;
        loadDevelopmentBook(f);
        QCoro::waitFor(f.controller->runStart());
        QVERIFY(f.controller->playsInSession());
        QVERIFY(f.controller->isPlaying());
        QTRY_VERIFY(applet.isPlayerOnBus());
        QTRY_VERIFY(applet.trackIds.join(u',').contains(u"walkman"));
        QTRY_COMPARE(f.speech->spoken, QStringList {u"мама"_qs});
        // The whole loaded book goes into the session in book order, not just the word on the
        // page.
        QCOMPARE(f.controller->activeWordIds().mid(0, 2), (QStringList {u"w-1"_qs, u"w-2"_qs}));
        QCOMPARE(f.controller->activeWordIds().size(), f.controller->loadedWordCount());
        // Each call carries the walkman's speed.
        QCOMPARE(f.speech->calls.last(), u"speak мама ru 0"_qs);
        // Each finished clip releases the next one, so four finishes give five utterances: word,
        // translation, sentence, its translation, then the second word.
        for (int i = 1; i <= 4; ++i) {
            f.speech->finishClip();
            QTRY_COMPARE(f.speech->spoken.size(), i + 1);
        }
        QCOMPARE(f.speech->spoken,
                 (QStringList {u"мама"_qs, u"妈妈"_qs, u"Моя мама дома."_qs, u"我妈妈在家。"_qs, u"книга"_qs}));
        // The poll brings the page to the word being spoken.
        f.step(200);
        QTRY_COMPARE(f.controller->currentIndex(), 1);
        f.controller->stopPlayback();
        QVERIFY(!f.controller->isPlaying());
    }

    void aSpellingStartPlaysTheLocalLoop()
    {
        Fixture f;
        WalkmanConfig config;
        // Spelling is the setting that separates this test from the previous one, and it keeps
        // playback out of the session.
        config.spellLettersEnabled = true;
        f.setConfig(config);
        loadDevelopmentBook(f);
        QCoro::waitFor(f.controller->runStart());
        QVERIFY(!f.controller->playsInSession());
        QCOMPARE(f.speech->spoken, QStringList {u"мама"_qs});
        QVERIFY(f.stepUntil([&] { return f.speech->spoken.size() > 1; }));
        // One clip for each letter of мама plays between the word and its translation, hence four.
        QCOMPARE(f.clips.size(), 4);
        QVERIFY(f.clips.first().endsWith(u"audio/fayingtwo/М.m4a"));
        QCOMPARE(f.speech->spoken.last(), u"妈妈"_qs);
    }

    void pollsKeepSilentAfterAManualSwitch()
    {
        FakeClock clock;
        auto speech = std::make_shared<FakeQueueSpeech>();
        auto *service = Registry::instance().put<AppAudioService>(new AppAudioService(speech));
        const auto item = [](const char *text, const char *index) {
            return QueueItem {{u"text"_qs, QString::fromUtf8(text)}, {u"wordIndex"_qs, QString::fromLatin1(index)}};
        };
        // Two queue items share each word index, so the queue position and the word index differ:
        // position 2 is word 1.
        const QList<QueueItem> items {item("да", "0"), item("是", "0"), item("нет", "1"), item("不", "1"),
                                      item("?", "x")};
        WalkmanIndexSyncManager sync([] { return 2; });
        QSignalSpy reported(&sync, &WalkmanIndexSyncManager::wordIndexChanged);
        QCoro::connect(service->startTtsQueue(items, 1.0), service, [](const Status &) {});
        QTRY_COMPARE(speech->spoken.size(), 1);
        // Subscribing reports the current word at once, before any poll.
        sync.subscribeToService(items);
        QCOMPARE(reported.size(), 1);
        QCOMPARE(reported.first().first().toInt(), 0);
        sync.markManualSwitching();
        // Two finished clips move the queue to нет, word 1, while the manual switch still holds
        // reports back.
        speech->finishClip();
        QTRY_COMPARE(speech->spoken.size(), 2);
        speech->finishClip();
        QTRY_COMPARE(speech->spoken.size(), 3);
        QCOMPARE(service->currentQueueIndex(), 2);
        clock.advance(400); // two polls while the switch settles
        QCOMPARE(reported.size(), 1);
        clock.advance(200); // the flag cleared at 500, the poll at 600 reports
        QCOMPARE(reported.size(), 2);
        QCOMPARE(reported.last().first().toInt(), 1);
        // An unreadable index is never reported.
        speech->finishClip();
        // Position 3 is still word 1, already reported, and position 4 carries "x", so the count
        // stays at two.
        QTRY_COMPARE(speech->spoken.size(), 4);
        speech->finishClip();
        QTRY_COMPARE(speech->spoken.size(), 5);
        clock.advance(200);
        QCOMPARE(reported.size(), 2);
        sync.dispose();
        speech->close();
        // The loop has to end before the registry holding the service is reset.
        QTRY_VERIFY(!service->handler()->isLoopRunning());
        TestSupport::resetRegistry();
    }
};

QY_REGISTER_TEST(TestWalkmanSession);
#include "tst_walkman_session.moc"
