/*
 * Drives the speech audio player with real sound on a private server while its time-outs and file
 * clean-up follow a fake clock. A fresh clock, an empty temp folder and a new player are set up
 * for each test; the player lives in the registry. Tests hand it local clips, byte streams or
 * recordings from a local HTTP server, then watch its state, its play generation and the temp
 * folder. Waits for sound use real-time polling, while lifetimes are checked by stepping the clock
 * to one millisecond before the limit and then onto it.
 */
#include "fake_clock.h"
#include "fake_http_server.h"
#include "speech/tts_audio_player.h"
#include "speech/tts_cache_manager.h"
#include "speech_fixture.h"
#include "test_paths.h"

#include <QSignalSpy>
#include <QTest>

#include <QCoroTask>

using namespace SpeechFixture;

namespace {
// Writes a tone of the given length and returns its path, which is empty if the write failed. The
// name picks the file, so a second clip of the same name would overwrite the first.
QString clip(const QString &name, int ms)
{
    return writeFile(TestSupport::sandboxRoot() + u"/clips/" + name + u".wav", toneWav(ms));
}

constexpr int playingWithinMs = TestSupport::patienceMs;

// About a second of tone as the cloud servers send it: MPEG layer III.
QByteArray mp3Tone()
{
    // The macro must be a string literal, since it is joined to the file name at compile time. An
    // unreadable file gives an empty array, which the caller's size check turns into a failure.
    QFile file(QStringLiteral(QUEYAN_SPEECH_DATA "/tone.mp3"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// Plays through a private sound server in real time; the player's own waits
// (file clean-up, download time-out, waiter time-out) run on the test's clock.
class TestTtsAudioPlayer : public QObject
{
    Q_OBJECT

    PrivateAudioServer m_audio;
    // Made before the player and reset only after the registry is, so the clock is there for as
    // long as the player may look at it.
    std::unique_ptr<FakeClock> m_clock;
    // Borrowed from the registry, so no test deletes it. init() sets it again each time, and it
    // must not be used after cleanup().
    TtsAudioPlayer *m_player = nullptr;

    // Names only, without the folder, sorted by name. A folder that does not exist gives an empty
    // list, so this also works before the player has written anything.
    QStringList tempFiles() const { return filesIn(TtsAudioPlayer::tempDirectoryPath()); }

private Q_SLOTS:
    void initTestCase()
    {
        // start() answers with an empty string on success and otherwise with the reason. A skip
        // here, in initTestCase, skips every test of the class.
        if (const QString why = m_audio.start(); !why.isEmpty())
            QSKIP(qPrintable(why));
    }
    void init()
    {
        // The order matters: the clock is in place and the old files are gone before the player
        // exists, so file counts start at zero.
        m_clock = std::make_unique<FakeClock>();
        QDir(TtsAudioPlayer::tempDirectoryPath()).removeRecursively();
        m_player = Registry::instance().put<TtsAudioPlayer>(new TtsAudioPlayer);
    }
    void cleanup()
    {
        // The registry goes first, so that the player is not left with a clock that has been
        // destroyed.
        TestSupport::resetRegistry();
        m_clock.reset();
    }

    void localClipPlaysToItsEnd()
    {
        QVERIFY(QCoro::waitFor(m_player->playAudio(clip(u"short"_qs, 300))));
        QTRY_VERIFY_WITH_TIMEOUT(m_player->isPlaying(), playingWithinMs);
        QCOMPARE(m_player->state(), TtsState::playing);
        // Should the short clip end before this line, the test still holds: with nothing playing
        // the wait answers true at once.
        auto ended = started(m_player->waitForCompletion());
        QTRY_VERIFY_WITH_TIMEOUT(ended->has_value(), playingWithinMs);
        QCOMPARE(ended->value(), true);
        QVERIFY(!m_player->isPlaying());
        QCOMPARE(m_player->state(), TtsState::stopped);
        // Nothing plays: the next wait ends at once.
        QCOMPARE(QCoro::waitFor(m_player->waitForCompletion(1)), true);
    }

    void cachedAndStreamedMp3PlayToTheirEnd()
    {
        const QByteArray mp3 = mp3Tone();
        // Short streams are refused, so the sample has to be above the limit. This also catches a
        // sample that could not be read.
        QVERIFY(mp3.size() > TtsAudioPlayer::minStreamBytes);
        const QString key = TtsCacheManager::generateCacheKey(u"звук"_qs, u"ru"_qs, u"ru-RU-SvetlanaNeural"_qs, 0);
        // The clip is stored under its key before the manager is made, so only the manager's
        // restore from disk can know about it.
        const QString stored = writeFile(TtsCacheManager::directory() + u'/' + key + u".mp3", mp3);
        QVERIFY(!stored.isEmpty());
        // A clip of an earlier run, found again without a download.
        auto *cache = Registry::instance().put<TtsCacheManager>(new TtsCacheManager);
        // The restore runs on the next turn of the event loop. Without this turn the lookup could
        // miss the clip and call the download.
        QCoreApplication::processEvents();
        bool downloaded = false;
        const std::optional<QString> path = QCoro::waitFor(cache->getOrDownloadAudio(
            key, [&downloaded]() -> QCoro::Task<std::optional<QString>> {
                downloaded = true;
                co_return std::nullopt;
            }));
        QCOMPARE(path, std::optional<QString>(stored));
        QVERIFY(!downloaded);

        QList<TtsState> states;
        connect(m_player, &TtsAudioPlayer::stateChanged, this, [&] { states.append(m_player->state()); });
        // A decoding error also ends the waiter: the player must have reached the clip's end.
        const auto playsToItsEnd = [&](const std::function<QCoro::Task<bool>()> &play) {
            // Both clips share this list, so it is emptied first and each clip is judged by its
            // own changes.
            states.clear();
            QVERIFY(QCoro::waitFor(play()));
            auto ended = started(m_player->waitForCompletion());
            QTRY_VERIFY_WITH_TIMEOUT(ended->has_value(), playingWithinMs);
            QCOMPARE(ended->value(), true);
            // Exactly two changes are allowed. A stop before the start, or a repeated signal,
            // would make the list longer and fail.
            QCOMPARE(states, (QList<TtsState>{TtsState::playing, TtsState::stopped}));
            QVERIFY(heardToItsEnd(m_player));
        };
        playsToItsEnd([&] { return m_player->playAudio(*path); });
        // The current generation is passed, because a stream with an older one is refused.
        playsToItsEnd([&] { return m_player->playAudioStream(mp3, m_player->playGeneration()); });
    }

    void aClipReplacingAPlayingOneShowsNoStopBetween()
    {
        QVERIFY(QCoro::waitFor(m_player->playAudio(clip(u"first"_qs, 3000))));
        QTRY_VERIFY_WITH_TIMEOUT(m_player->isPlaying(), playingWithinMs);
        // Pages watching the flag see no stop between the two clips.
        QList<bool> playing;
        // Connected only after the first clip has reported itself playing, so the list holds just
        // what happens from the switch on.
        connect(m_player, &TtsAudioPlayer::isPlayingChanged, this, [&] { playing.append(m_player->isPlaying()); });
        // Long enough that a starved sound sink, which drops late buffers, still plays past the wait.
        QVERIFY(QCoro::waitFor(m_player->playAudioStream(toneWav(3000), m_player->playGeneration())));
        // Started after the switch, so it waits for the second clip. A late stop event from the
        // first clip would end it too early.
        auto ended = started(m_player->waitForCompletion());
        // The switch itself is not the end of the new clip.
        QTest::qWait(500);
        QVERIFY(!ended->has_value());
        QVERIFY(m_player->isPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(ended->has_value(), playingWithinMs);
        QCOMPARE(ended->value(), true);
        QVERIFY(heardToItsEnd(m_player));
        // The only change is the end of the second clip. A gap at the switch would have given
        // false, true, false.
        QCOMPARE(playing, QList<bool>{false});
    }

    void missingOrEmptyFileIsRefused()
    {
        QVERIFY(!QCoro::waitFor(m_player->playAudio(TestSupport::sandboxRoot() + u"/clips/none.mp3")));
        // Writing no bytes counts as success in writeFile, so this is the path of a real file of
        // size zero, unlike the missing file above.
        const QString empty = writeFile(TestSupport::sandboxRoot() + u"/clips/empty.mp3", {});
        QVERIFY(!empty.isEmpty());
        QVERIFY(!QCoro::waitFor(m_player->playAudio(empty)));
        QVERIFY(!m_player->isPlaying());
    }

    void streams_data()
    {
        // The rows move one thing at a time: the generation around the current one, then the size
        // around the 100-byte limit.
        QTest::addColumn<int>("generationOffset"); // against the player's generation
        QTest::addColumn<int>("bytes");
        QTest::addColumn<bool>("played");
        QTest::addRow("stale generation") << -1 << 4000 << false;
        QTest::addRow("current generation") << 0 << 4000 << true;
        QTest::addRow("newer generation") << 1 << 4000 << true;
        QTest::addRow("exactly 100 bytes") << 0 << 100 << true;
        QTest::addRow("99 bytes") << 0 << 99 << false;
        QTest::addRow("empty") << 0 << 0 << false;
    }
    void streams()
    {
        QFETCH(int, generationOffset);
        QFETCH(int, bytes);
        // A new player is at generation 0, so two steps make it 2. The offsets then give 1
        // (stale), 2 (current) and 3 (newer).
        m_player->incrementGeneration();
        m_player->incrementGeneration();
        const qint64 generation = m_player->playGeneration() + generationOffset;
        // The whole tone is 22094 bytes, a 44-byte header and 11025 two-byte samples, and is cut
        // to the row's size. The result is the player's answer on accepting the stream, not proof
        // that it was heard.
        const bool played = QCoro::waitFor(m_player->playAudioStream(toneWav(500).left(bytes), generation));
        QTEST(played, "played");
        // A newer request raises the player's generation to its own, here 3. A stale one leaves it
        // at 2.
        QCOMPARE(m_player->playGeneration(), std::max<qint64>(2, generation));
        QCOMPARE(tempFiles().size(), played ? 1 : 0);
        m_clock->advance(TtsAudioPlayer::streamFileLifetimeMs);
        QVERIFY(tempFiles().isEmpty());
    }

    void streamsInOneMillisecondGetFilesOfTheirOwn()
    {
        // The fake clock stands still between the two calls, so a file name built from the time
        // alone would be the same for both.
        QVERIFY(QCoro::waitFor(m_player->playAudioStream(toneWav(400), 0)));
        QVERIFY(QCoro::waitFor(m_player->playAudioStream(toneWav(400), 0)));
        const QStringList files = tempFiles();
        QCOMPARE(files.size(), 2);
        for (const QString &file : files)
            QVERIFY2(file.startsWith(u"stream_") && file.endsWith(u".mp3"), qPrintable(file));
        // One millisecond short of the lifetime both files must still be there; the next step
        // removes them.
        m_clock->advance(TtsAudioPlayer::streamFileLifetimeMs - 1);
        QCOMPARE(tempFiles().size(), 2);
        m_clock->advance(1);
        QVERIFY(tempFiles().isEmpty());
    }

    void removedTempFolderIsMadeAgain()
    {
        QVERIFY(QCoro::waitFor(m_player->playAudioStream(toneWav(200), 0)));
        QVERIFY(QDir(TtsAudioPlayer::tempDirectoryPath()).removeRecursively());
        // The folder vanished after the player had used it, so the player has to make it when
        // writing and not just once at the start.
        QVERIFY(QCoro::waitFor(m_player->playAudioStream(toneWav(200), 0)));
        QCOMPARE(tempFiles().size(), 1);
    }

    void stopEndsTheWaiterAndRaisesTheGeneration()
    {
        QVERIFY(QCoro::waitFor(m_player->playAudio(clip(u"long"_qs, 3000))));
        QTRY_VERIFY_WITH_TIMEOUT(m_player->isPlaying(), playingWithinMs);
        auto waiting = started(m_player->waitForCompletion());
        QCoreApplication::processEvents();
        QVERIFY(!waiting->has_value());
        m_player->incrementGeneration(); // as the facade's stop does
        m_player->stop();
        // The waiter is resumed through the event loop, so its answer is polled for and not read
        // straight after stop().
        QTRY_VERIFY(waiting->has_value());
        // A stopped clip counts as finished. False is kept for a wait that ran out of time.
        QCOMPARE(waiting->value(), true);
        // The count starts at 0, the explicit step makes it 1 and stop() adds another.
        QCOMPARE(m_player->playGeneration(), 2);
        QVERIFY(!m_player->isPlaying());
        QCOMPARE(m_player->state(), TtsState::stopped);
        // The stream of the stopped request is refused now.
        QVERIFY(!QCoro::waitFor(m_player->playAudioStream(toneWav(200), 1)));
    }

    void pausedClipTimesOutTheWaiter()
    {
        QVERIFY(QCoro::waitFor(m_player->playAudio(clip(u"pause"_qs, 3000))));
        QTRY_VERIFY_WITH_TIMEOUT(m_player->isPlaying(), playingWithinMs);
        m_player->pause();
        QCOMPARE(m_player->state(), TtsState::paused);
        auto waiting = started(m_player->waitForCompletion(1000));
        // Lets the wait get under way before the clock moves, so that its 1000 ms count from now.
        QCoreApplication::processEvents();
        m_clock->advance(999);
        QCoreApplication::processEvents();
        QVERIFY(!waiting->has_value());
        m_clock->advance(1);
        QTRY_VERIFY(waiting->has_value());
        QCOMPARE(waiting->value(), false);
        // The time-out ended only the wait. The clip is still loaded and can play on.
        m_player->resume();
        QTRY_COMPARE(m_player->state(), TtsState::playing);
        m_player->stop();
    }

    void resumeWithNothingLoadedChangesNothing()
    {
        m_player->resume();
        QVERIFY(!m_player->isPlaying());
        QCOMPARE(m_player->state(), TtsState::stopped);
    }

    void remoteRecordings_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("hang");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<bool>("played");
        QTest::addRow("plays") << 200 << false << 8000 << true;
        QTest::addRow("not found") << 404 << false << 20 << false;
        QTest::addRow("server error") << 500 << false << 20 << false;
        QTest::addRow("never answers") << 200 << true << 0 << false;
        QTest::addRow("larger than any recording") << 200 << false << int(TtsAudioPlayer::maxRecordingBytes) + 1
                                                   << false;
    }
    void remoteRecordings()
    {
        QFETCH(int, status);
        QFETCH(bool, hang);
        QFETCH(int, bytes);
        FakeHttpServer server;
        QVERIFY(server.start());
        QByteArray body = toneWav(600);
        // The tone is 26504 bytes. Smaller rows get its beginning, so 8000 bytes are about 180 ms
        // of sound; a larger size is filled up with zero bytes.
        body = bytes <= body.size() ? body.left(bytes) : body + QByteArray(bytes - body.size(), '\0');
        server.setReply(u"/audio/rec.m4a"_qs, {.status = status, .body = body, .contentType = "audio/wav", .hang = hang});

        auto playing = started(m_player->playUserAudioUrl(QUrl(server.baseUrl() + u"/audio/rec.m4a")));
        if (hang) {
            // The request must have reached the server before the clock jumps, or the time-out
            // might not be running yet.
            QTRY_COMPARE(server.requestsTo(u"/audio/rec.m4a"_qs).size(), 1);
            QCoreApplication::processEvents();
            m_clock->advance(TtsAudioPlayer::recordingTimeoutMs);
        }
        QTRY_VERIFY_WITH_TIMEOUT(playing->has_value(), TestSupport::patienceMs);
        QTEST(playing->value(), "played");
        const auto requests = server.requestsTo(u"/audio/rec.m4a"_qs);
        // One request in every row: a failed download is not tried again.
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().header("accept-encoding"), QByteArray("identity"));
        // Refused recordings must leave nothing behind, not even a partly written file.
        if (!playing->value()) {
            QVERIFY2(tempFiles().isEmpty(), qPrintable(tempFiles().join(u", ")));
            return;
        }
        const QStringList files = tempFiles();
        QCOMPARE(files.size(), 1);
        // The reply is served as audio/wav, yet the file ends in .m4a, so the content type does
        // not decide the name.
        QVERIFY(files.first().startsWith(u"user_") && files.first().endsWith(u".m4a"));
        m_clock->advance(TtsAudioPlayer::recordingFileLifetimeMs - 1);
        QCOMPARE(tempFiles().size(), 1);
        m_clock->advance(1);
        QVERIFY(tempFiles().isEmpty());
    }

    void afterCloseEventsChangeNothing()
    {
        QVERIFY(QCoro::waitFor(m_player->playAudio(clip(u"closing"_qs, 400))));
        QTRY_VERIFY_WITH_TIMEOUT(m_player->isPlaying(), playingWithinMs);
        m_player->close();
        QTest::qWait(800); // longer than the clip
        // The clip is over by now, but a closed player no longer takes in media events, so flag
        // and state stay as they were at close().
        QVERIFY(m_player->isPlaying());
        QCOMPARE(m_player->state(), TtsState::playing);
        QVERIFY(!QCoro::waitFor(m_player->playAudio(clip(u"after"_qs, 100))));
    }
};

QY_REGISTER_TEST(TestTtsAudioPlayer);
#include "tst_tts_audio_player.moc"
