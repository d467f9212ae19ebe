/*
 * Checks the hands-free playlist: how word pairs become a queue, how long an item is waited for,
 * how speed becomes a speech rate, and whole runs from start to stop. For the runs, `Playlist`
 * puts the service on fake speech, a fake clock and a fake desktop. A test starts the playlist
 * without waiting for it, then steps the clock and lets events run so the playlist can move on.
 * What was read and when is then taken from the fake speech's `calls` and `callTimes`.
 */
#include "../desktop/fake_desktop.h"
#include "fake_clock.h"
#include "fake_queue_speech.h"
#include "shell/app_lifecycle_service.h"
#include "speech/app_audio_service.h"
#include "speech/background_audio_service.h"
#include "test_support.h"

#include <QCoroTask>
#include <QTest>

namespace {

// Without an id the key is still there, with an empty value.
QueueItem pair(const QString &russian, const QString &chinese, const QString &id = {})
{
    return {{QStringLiteral("russian"), russian}, {QStringLiteral("chinese"), chinese}, {QStringLiteral("id"), id}};
}

// "text/language/wordIndex/wordId" per queue item.
QStringList describe(const QList<QueueItem> &queue)
{
    QStringList rows;
    for (const QueueItem &item : queue) {
        rows.append(QStringList {item.value(u"text"_qs), item.value(u"language"_qs), item.value(u"wordIndex"_qs),
                                 item.value(u"wordId"_qs)}
                        .join(u'/'));
        // The type has to agree with the language. A mismatch adds a row of its own, so the
        // comparison with the expected list fails.
        if (item.value(u"type"_qs) != (item.value(u"language"_qs) == u"ru" ? u"russian"_qs : u"chinese"_qs))
            rows.append(u"wrong type"_qs);
    }
    return rows;
}

// The playlist over fake speech, with the desktop's screen saver on the
// private bus and time stepped by the test.
struct Playlist
{
    explicit Playlist(bool screenSaver = true) : desktop(screenSaver)
    {
        service = Registry::instance().put<BackgroundAudioService>(new BackgroundAudioService(speech)); }
    ~Playlist()
    {
        // Closing comes first: it releases a playlist that still waits for a clip and makes later
        // speaks fail, so its loop can end before the registry is reset.
        speech->close();
        TestSupport::resetRegistry();
    }

    void start(int repeat, const QList<QueueItem> &pairs, double speed = 1.0)
    {
        // Returns at once while the playlist goes on in the background. Callers have to poll the
        // service to see that it started or ended.
        QCoro::connect(service->startBackgroundPlayback(repeat, pairs, speed), service, [] {});
    }
    // Steps the clock 100 ms at a time until the playlist has stopped (or
    // `limitMs` passed); the virtual time from its first speak to its stop.
    qint64 runToEnd(qint64 limitMs = 60'000)
    {
        // The limit counts virtual time from here. The wait that follows is in real time, as the
        // start needs some turns of the event loop.
        const qint64 begin = clock.nowMs();
        (void)QTest::qWaitFor([this] { return service->isPlaying(); }, TestSupport::patienceMs);
        while (service->isPlaying() && clock.nowMs() - begin < limitMs) {
            clock.advance(BackgroundAudioService::pollMs);
            // Gives the woken playlist a turn before the next step. Without it the clock would run
            // ahead and the measured times would be too long.
            QTest::qWait(1);
        }
        (void)QTest::qWaitFor([this] { return !service->isWakelockEnabled(); }, TestSupport::patienceMs);
        // `calls` and `callTimes` grow together, so an index in one fits the other. The last stop
        // is the one that ends the run; -1 means there was none.
        const qsizetype stop = speech->calls.lastIndexOf(u"stop"_qs);
        return stop < 0 ? -1 : speech->callTimes.at(stop) - speech->callTimes.value(0);
    }

    // The members exist before the constructor's body makes the service, and they are destroyed
    // only after the destructor's body has reset the registry.
    FakeDesktop desktop;
    FakeClock clock;
    std::shared_ptr<FakeQueueSpeech> speech = std::make_shared<FakeQueueSpeech>();
    BackgroundAudioService *service = nullptr;
};

} // namespace

// The hands-free playlist of word pairs.
class TestBackgroundPlaylist : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after the test's own `Playlist` is gone, so objects waiting for deletion do not live on
    // into the next test.
    void cleanup() { TestSupport::flushDeferredDeletes(); }

    void buildQueue_data()
    {
        QTest::addColumn<int>("repeat");
        QTest::addColumn<QList<QueueItem>>("pairs");
        QTest::addColumn<QStringList>("queue");
        // Each pair is repeated before the next one begins; the list as a whole is not read twice.
        // The second pair has no id, so its rows end in a slash.
        QTest::addRow("two pairs twice")
            << 2 << QList<QueueItem> {pair(u"раз"_qs, u"一"_qs, u"7"_qs), pair(u"два"_qs, u"二"_qs)}
            << QStringList {u"раз/ru/0/7"_qs, u"一/zh/0/7"_qs, u"раз/ru/0/7"_qs, u"一/zh/0/7"_qs, u"два/ru/1/"_qs,
                            u"二/zh/1/"_qs, u"два/ru/1/"_qs, u"二/zh/1/"_qs};
        // Pairs 0 and 1 each lack a side and are left out whole. The third keeps index 2, its
        // place in the list that was passed in, not in the queue.
        QTest::addRow("a side missing keeps the next pair's position")
            << 1 << QList<QueueItem> {pair(u"раз"_qs, QString()), pair(QString(), u"二"_qs), pair(u"три"_qs, u"三"_qs)}
            << QStringList {u"три/ru/2/"_qs, u"三/zh/2/"_qs};
        QTest::addRow("repeat 0") << 0 << QList<QueueItem> {pair(u"раз"_qs, u"一"_qs)} << QStringList();
        QTest::addRow("negative repeat") << -3 << QList<QueueItem> {pair(u"раз"_qs, u"一"_qs)} << QStringList();
        QTest::addRow("no pairs") << 3 << QList<QueueItem>() << QStringList();
    }
    void buildQueue()
    {
        QFETCH(int, repeat);
        QFETCH(QList<QueueItem>, pairs);
        QFETCH(QStringList, queue);
        QCOMPARE(describe(BackgroundAudioService::buildPlayQueue(repeat, pairs)), queue);
    }

    void estimate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("language");
        QTest::addColumn<double>("rate");
        QTest::addColumn<qint64>("waitMs");
        // Words are what lies between single spaces, and their number decides the wait.
        QTest::addRow("three Ruzezon words") << u"я тебя люблю"_qs << u"ru"_qs << 0.0 << qint64(2000);
        // Chinese is written without spaces, so the text counts as one word.
        QTest::addRow("one Chinese word: the minimum") << u"你好"_qs << u"zh"_qs << 0.0 << qint64(1000);
        QTest::addRow("40 words: the maximum")
            << QStringList(40, u"слово"_qs).join(u' ') << u"ru"_qs << 0.0 << qint64(15'000);
        QTest::addRow("empty text counts one word") << QString() << u"ru"_qs << 0.0 << qint64(1000);
        QTest::addRow("missing language reads as Ruzezon") << u"а б в"_qs << QString() << 0.0 << qint64(2000);
        QTest::addRow("slow rate") << QStringList(10, u"а"_qs).join(u' ') << u"ru"_qs << -0.5 << qint64(4000);
        QTest::addRow("fast rate") << QStringList(10, u"а"_qs).join(u' ') << u"ru"_qs << 0.5 << qint64(7000);
        // Splitting gives "а", an empty part and "б". That makes three words, and the same 2000 ms
        // as for the three real words above.
        QTest::addRow("double spaces make an empty word") << u"а  б"_qs << u"ru"_qs << 0.0 << qint64(2000);
    }
    void estimate()
    {
        QFETCH(QString, text);
        QFETCH(QString, language);
        QFETCH(double, rate);
        QFETCH(qint64, waitMs);
        QCOMPARE(BackgroundAudioService::estimateWaitMs(text, language, rate), waitMs);
    }

    void rateForSpeed_data()
    {
        QTest::addColumn<double>("speed");
        QTest::addColumn<double>("rate");
        QTest::addRow("normal") << 1.0 << 0.0;
        // The rate is the speed less 1, held between -0.5 and 0.5: 1.25 gives 0.25, while 2.0
        // would give 1.0 and is held at 0.5.
        QTest::addRow("1.25") << 1.25 << 0.25;
        QTest::addRow("2.0 held") << 2.0 << 0.5;
        QTest::addRow("3.0 held") << 3.0 << 0.5;
        QTest::addRow("0.5") << 0.5 << -0.5;
        QTest::addRow("0.2 held") << 0.2 << -0.5;
        // Comparisons with NaN are false, so limits alone would let it through; it has to become
        // the normal rate.
        QTest::addRow("not a number") << qQNaN() << 0.0;
    }
    void rateForSpeed()
    {
        QFETCH(double, speed);
        QFETCH(double, rate);
        QCOMPARE(QueueSpeech::rateForSpeed(speed), rate);
    }

    // One pair read to its end; how long each item is waited for.
    void runsToItsEnd_data()
    {
        QTest::addColumn<bool>("clipSeen");
        QTest::addColumn<bool>("refused");
        // Virtual time over both items of the pair. When the clip is never seen, the 2 s wait for
        // a start comes with each item: (2000 + 2000) + (2000 + 1000) = 7000.
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addRow("the player shows each 3 s clip") << true << false << qint64(6000);
        // 2 s for a start that never comes, then 2 s and 1 s by the estimate.
        QTest::addRow("the player never sees the clip") << false << false << qint64(7000);
        // A refused text still takes its second, so a failing engine does not make the playlist
        // race through the queue.
        QTest::addRow("every speak refused: 1 s each") << true << true << qint64(2000);
    }
    void runsToItsEnd()
    {
        QFETCH(bool, clipSeen);
        QFETCH(bool, refused);
        QFETCH(qint64, elapsedMs);
        Playlist p;
        p.speech->clipMs = 3000;
        p.speech->clipSeen = clipSeen;
        if (refused)
            p.speech->refused = {u"я тебя люблю"_qs, u"我爱你"_qs};
        p.start(1, {pair(u"я тебя люблю"_qs, u"我爱你"_qs)}, 1.25);
        const qint64 elapsed = p.runToEnd();
        // An exact match is possible because the time is virtual and moves only in the test's
        // steps.
        QCOMPARE(elapsed, elapsedMs);
        QCOMPARE(p.speech->calls.first(), u"speak я тебя люблю ru 0.25"_qs);
        QVERIFY(p.speech->calls.contains(u"speak 我爱你 zh 0.25"_qs));
        // It stopped itself and let the screen sleep again.
        QCOMPARE(p.service->isPlaying(), false);
        // After the last item the queue and the position are cleared, not left at the end.
        QCOMPARE(p.service->totalLength(), 0);
        QCOMPARE(p.service->currentIndex(), 0);
        QCOMPARE(p.service->currentText(), QString());
        QCOMPARE(p.service->isWakelockEnabled(), false);
        // The screen is held once for the whole run, not once for each item.
        QCOMPARE(p.desktop.screenSaver.inhibits, 1);
        // The release goes over the bus and may arrive after the service has already stopped.
        QTRY_VERIFY(p.desktop.screenSaver.held.isEmpty());
    }

    void progressFollowsTheQueue()
    {
        Playlist p;
        p.speech->clipMs = 1000;
        // Before the first start the queue is empty, and the progress must still be a plain 0.
        QCOMPARE(p.service->playbackProgress(), 0.0);
        p.start(2, {pair(u"раз"_qs, u"一"_qs), pair(u"два"_qs, u"二"_qs)});
        // Two pairs with two sides each, read twice, make eight items.
        QTRY_COMPARE(p.service->totalLength(), 8);
        // Index 4 is the first item of the second pair, reached when the four items of the first
        // have been read: 4 / 8 = 0.5.
        while (p.service->currentIndex() < 4) {
            p.clock.advance(BackgroundAudioService::pollMs);
            QTest::qWait(1);
        }
        QCOMPARE(p.service->playbackProgress(), 0.5);
        const BackgroundPlaybackInfo info = p.service->getCurrentPlaybackInfo();
        QCOMPARE(info.progress, 0.5);
        QCOMPARE(info.currentText, u"два"_qs);
        QCOMPARE(info.currentLanguage, u"ru"_qs);
        QCOMPARE(info.isWakelockEnabled, true);
        QCOMPARE(info.isPlaying, true);
        QCOMPARE(info.currentIndex, 4);
        QCOMPARE(info.totalLength, 8);
        // A new speed from the next item on.
        p.service->updatePlaybackSpeed(0.5);
        p.runToEnd();
        QCOMPARE(p.speech->calls.filter(u"speak"_qs).last(), u"speak 二 zh -0.5"_qs);
        // The item being read at the change keeps the old rate. The word's second reading already
        // has the new one, so the old rate appears once.
        QCOMPARE(p.speech->calls.count(u"speak два ru 0"_qs), 1);
    }

    // A second start ends the first run: never two voices at once.
    void secondStartReplacesTheRun()
    {
        Playlist p;
        p.speech->clipMs = 3000;
        // The clip begins 200 ms after the speak, so an item takes 3200 ms from one speak to the
        // next.
        p.speech->startDelayMs = 200;
        p.start(1, {pair(u"раз"_qs, u"一"_qs)});
        QTRY_COMPARE(p.speech->spoken.size(), 1);
        p.clock.advance(1000);
        p.start(2, {pair(u"два"_qs, u"二"_qs)});
        p.runToEnd();
        // The first run was cut off during its first word, so its Chinese half is never read.
        QCOMPARE(p.speech->spoken, QStringList({u"раз"_qs, u"два"_qs, u"二"_qs, u"два"_qs, u"二"_qs}));
        // Each item of the new run waits for the one before it.
        QList<qint64> started;
        for (qsizetype i = 0; i < p.speech->calls.size(); ++i) {
            if (p.speech->calls.at(i).startsWith(u"speak"))
                started.append(p.speech->callTimes.at(i) - p.speech->callTimes.first());
        }
        // The new run starts at 1000 and goes on in steps of 3200: 4200, 7400, 10600. An old loop
        // still running would add speaks between these.
        QCOMPARE(started, QList<qint64>({0, 1000, 4200, 7400, 10'600}));
        // The second run goes on with the hold of the first and does not ask for another.
        QCOMPARE(p.desktop.screenSaver.inhibits, 1);
        QTRY_VERIFY(p.desktop.screenSaver.held.isEmpty());
    }

    // The caller's stop also ends the now-playing badge and tells the
    // lifecycle service that no audio plays.
    void stopByTheCaller()
    {
        Playlist p;
        auto *lifecycle = Registry::instance().put<AppLifecycleService>(new AppLifecycleService);
        // This service gets a fake speech of its own, so `p.speech` records the playlist's calls
        // alone.
        auto *foreground = Registry::instance().put<AppAudioService>(
            new AppAudioService(std::make_shared<FakeQueueSpeech>()));
        QVERIFY(QCoro::waitFor(foreground->startForeground(u"雀言坊 · 随身听"_qs, u"随身听播放中"_qs)).ok());
        // `clipMs` is left at 0, so the first clip does not end by itself and the playlist is
        // surely in the middle of an item when it is stopped.
        p.start(3, {pair(u"раз"_qs, u"一"_qs)});
        QTRY_COMPARE(p.speech->spoken.size(), 1);
        QTRY_COMPARE(p.desktop.screenSaver.held.size(), 1);
        QCOMPARE(lifecycle->isAudioPlaying(), true);
        QCoro::waitFor(p.service->stopBackgroundPlayback());
        QTRY_VERIFY(p.desktop.screenSaver.held.isEmpty());
        QCOMPARE(p.service->isPlaying(), false);
        QCOMPARE(lifecycle->isAudioPlaying(), false);
        QTRY_COMPARE(foreground->handler()->playbackState().playing, false);
        // The language of the last item stays readable after the stop.
        QCOMPARE(p.service->currentLanguage(), u"ru"_qs);
        // Five virtual seconds go by, enough for a loop that survived the stop to speak again. The
        // short real wait then lets it act, and the count must still be 1.
        for (int i = 0; i < 50; ++i)
            p.clock.advance(BackgroundAudioService::pollMs);
        QTest::qWait(20);
        QCOMPARE(p.speech->spoken.size(), 1);
    }

    // Without a screen saver on the bus the playlist reads all the same.
    void playsWithoutScreenSaver()
    {
        Playlist p(false);
        p.speech->clipMs = 1000;
        p.start(1, {pair(u"раз"_qs, u"一"_qs)});
        QCOMPARE(p.runToEnd(), 2000);
        QCOMPARE(p.speech->spoken, QStringList({u"раз"_qs, u"一"_qs}));
        // Shows that the fake desktop really had no screen saver to ask in this run.
        QCOMPARE(p.desktop.screenSaver.inhibits, 0);
    }

    // Nothing to read: nothing plays and the screen may sleep.
    void nothingToRead_data()
    {
        QTest::addColumn<int>("repeat");
        QTest::addColumn<QList<QueueItem>>("pairs");
        QTest::addRow("repeat 0") << 0 << QList<QueueItem> {pair(u"раз"_qs, u"一"_qs)};
        // The list is not empty here, but its one pair lacks a side, so the queue built from it
        // is.
        QTest::addRow("no usable pair") << 2 << QList<QueueItem> {pair(u"раз"_qs, QString())};
    }
    void nothingToRead()
    {
        QFETCH(int, repeat);
        QFETCH(QList<QueueItem>, pairs);
        Playlist p;
        p.start(repeat, pairs);
        // There is no event to wait for when nothing should happen, so the start gets a fixed real
        // time to do something wrong.
        QTest::qWait(50);
        QCOMPARE(p.service->isPlaying(), false);
        QCOMPARE(p.service->isWakelockEnabled(), false);
        QCOMPARE(p.desktop.screenSaver.inhibits, 0);
        // Not even a stop is sent when the queue is empty.
        QVERIFY(p.speech->calls.isEmpty());
    }
};

QY_REGISTER_TEST(TestBackgroundPlaylist);
#include "tst_background_playlist.moc"
