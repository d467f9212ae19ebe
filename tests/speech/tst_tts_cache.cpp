/*
 * Checks the clip cache and the request throttle, both of which limit how speech is fetched. Cache
 * tests pass in a scripted download that counts its runs and is held back until released, so they
 * can look at the manager while a fetch is still under way. Throttle tests ask for tokens and move
 * a fake clock across the one-second pause, the ten-second limit of a critical request and the
 * sixty-second window. Where something must not happen yet, a short real wait first gives it the
 * chance to.
 */
#include "fake_clock.h"
#include "speech/global_tts_request_throttle.h"
#include "speech/tts_cache_manager.h"
#include "speech_fixture.h"

#include "framework/completion.h"

#include <QRegularExpression>
#include <QTest>

#include <QCoroTask>

using namespace SpeechFixture;

namespace {
using Path = std::optional<QString>;

// A download that writes key.<suffix> into the clip folder when it is let go.
struct ScriptedDownload
{
    // Counts runs of the callables, not calls of make(), so callables that were handed over but
    // not needed leave it unchanged.
    int calls = 0;
    // Shared by all callables made from this object: one resolve lets them all go. Resolved
    // beforehand, it makes downloads run through without a pause.
    Completion<bool> release;

    TtsCacheManager::Download make(const QString &key, const QString &suffix = u".mp3"_qs, bool fails = false)
    {
        // The callable points back to this object, which must outlive it. Key and suffix live in
        // the callable and not in the coroutine, so whoever runs it must also keep it until the
        // download is done.
        return [this, key, suffix, fails]() -> QCoro::Task<Path> {
            ++calls;
            const bool go = co_await release;
            if (!go || fails)
                co_return std::nullopt;
            co_return writeFile(TtsCacheManager::directory() + u'/' + key + suffix, toneWav(50));
        };
    }
};
} // namespace

class TestTtsCache : public QObject
{
    Q_OBJECT

    TtsCacheManager *startCache()
    {
        // The registry holds the manager. Resetting the registry and calling this again therefore
        // acts as a restart of the app on the same folder.
        auto *cache = Registry::instance().put<TtsCacheManager>(new TtsCacheManager);
        QCoreApplication::processEvents(); // the disk restore runs on the next turn
        return cache;
    }

private Q_SLOTS:
    void init()
    {
        // The old manager goes before the disk is touched, so it cannot work on a folder that is
        // being removed.
        TestSupport::resetRegistry();
        // One test puts a plain file where the folder belongs. This removes such a leftover, and
        // the next line removes a real folder.
        QFile::remove(TtsCacheManager::directory());
        QDir(TtsCacheManager::directory()).removeRecursively();
    }
    void cleanup() { TestSupport::resetRegistry(); }

    void keys_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("rateText");
        // Whole numbers keep their ".0", so the text of a rate has one fixed form.
        QTest::addRow("zero") << 0.0 << "0.0";
        QTest::addRow("whole") << 1.0 << "1.0";
        QTest::addRow("quarter") << 0.25 << "0.25";
        QTest::addRow("negative half") << -0.5 << "-0.5";
        QTest::addRow("tenth") << 0.1 << "0.1";
    }
    void keys()
    {
        QFETCH(double, rate);
        QTEST(TtsCacheManager::rateText(rate), "rateText");
        const QString key = TtsCacheManager::generateCacheKey(u"Привет"_qs, u"ru"_qs, u"ru-RU-SvetlanaNeural"_qs, rate);
        // The length matters beyond this test: at a restart a file with a 31-character name is not
        // taken as a clip.
        QVERIFY(QRegularExpression(u"^[0-9a-f]{32}$"_qs).match(key).hasMatch());
        const QString zero = TtsCacheManager::generateCacheKey(u"Привет"_qs, u"ru"_qs, u"ru-RU-SvetlanaNeural"_qs, 0);
        // Checked in both directions: the zero row must give the same key, and every other rate a
        // different one.
        QCOMPARE(key == zero, rate == 0.0);
        // Same text, voice and rate, but another language: the language must be part of the key.
        QVERIFY(key != TtsCacheManager::generateCacheKey(u"Привет"_qs, u"zh"_qs, u"ru-RU-SvetlanaNeural"_qs, rate));
    }

    void oneDownloadPerKeyHoweverManyCallers()
    {
        TtsCacheManager *cache = startCache();
        const QString key = TtsCacheManager::generateCacheKey(u"слово"_qs, u"ru"_qs, {}, 0);
        ScriptedDownload download;
        QList<std::shared_ptr<std::optional<Path>>> callers;
        for (int i = 0; i < 5; ++i)
            callers.append(started(cache->getOrDownloadAudio(key, download.make(key))));
        // The release is still unresolved, so the first download hangs while the other callers
        // arrive and have to join it.
        QTRY_COMPARE(download.calls, 1);
        download.release.resolve(true);
        for (const auto &caller : callers)
            QTRY_VERIFY(caller->has_value());
        QCOMPARE(download.calls, 1);
        const QString expected = TtsCacheManager::directory() + u'/' + key + u".mp3";
        for (const auto &caller : callers)
            QCOMPARE(caller->value(), Path(expected));
        QVERIFY(cache->isCached(key));

        // A later request is a cache hit: nothing runs.
        ScriptedDownload again;
        // This second script is not released, so only a cache hit can answer here.
        QCOMPARE(QCoro::waitFor(cache->getOrDownloadAudio(key, again.make(key))), Path(expected));
        QCOMPARE(again.calls, 0);
    }

    void fourthStartWithinASecondWaits()
    {
        FakeClock clock;
        TtsCacheManager *cache = startCache();
        ScriptedDownload download;
        download.release.resolve(true);
        QList<std::shared_ptr<std::optional<Path>>> results;
        for (int i = 0; i < 4; ++i) {
            // A key of its own for each round, so that no request can be served by joining another
            // one's download.
            const QString key = TtsCacheManager::generateCacheKey(QString::number(i), u"ru"_qs, {}, 0);
            if (i > 0)
                clock.advance(100);
            // The four requests come at 0, 100, 200 and 300 ms. The first three start at once and
            // fill the limit for that second.
            results.append(started(cache->getOrDownloadAudio(key, download.make(key))));
        }
        QTRY_COMPARE(download.calls, 3);
        QTest::qWait(20);
        QCOMPARE(download.calls, 3);
        // 300 + 699 = 999 ms after the first start, so the fourth must still wait. One more
        // millisecond makes the full second.
        clock.advance(699); // the first started 999 ms ago
        QTest::qWait(20);
        QCOMPARE(download.calls, 3);
        clock.advance(1);
        QTRY_COMPARE(download.calls, 4);
        for (const auto &result : results)
            QTRY_VERIFY(result->has_value() && result->value());
    }

    void entriesSurviveARestart()
    {
        TtsCacheManager *cache = startCache();
        const QString key = TtsCacheManager::generateCacheKey(u"книга"_qs, u"ru"_qs, {}, 0);
        // The same text with another voice gives another key, so the two clips do not overwrite
        // each other.
        const QString wavKey = TtsCacheManager::generateCacheKey(u"книга"_qs, u"ru"_qs, u"Cherry"_qs, 0);
        ScriptedDownload download;
        download.release.resolve(true);
        const Path mp3 = QCoro::waitFor(cache->getOrDownloadAudio(key, download.make(key)));
        const Path wav = QCoro::waitFor(cache->getOrDownloadAudio(wavKey, download.make(wavKey, u".wav"_qs)));
        QVERIFY(mp3 && wav);
        QVERIFY(cache->isCached(wavKey)); // known within this run
        const QString dir = TtsCacheManager::directory();
        // Three files from outside the manager: a name one character too short, a well-formed one,
        // and one that is no clip at all.
        writeFile(dir + u'/' + QString(31, u'a') + u".mp3", toneWav(10));
        writeFile(dir + u'/' + QString(32, u'b') + u".mp3", toneWav(10));
        writeFile(dir + u"/notes.txt", "x");

        TestSupport::resetRegistry();
        // The old pointer is void after the reset, so it is replaced before anything else is
        // asked.
        cache = startCache();
        // The two are the downloaded .mp3 and the file named with 32 letters b. The short name,
        // the notes and the .wav clip are left out.
        QCOMPARE(cache->cachedCount(), 2);
        QCOMPARE(cache->getAudioFromCache(key), mp3);
        QCOMPARE(cache->getAudioFromCache(QString(32, u'b')), Path(dir + u'/' + QString(32, u'b') + u".mp3"));
        QCOMPARE(cache->getAudioFromCache(QString(31, u'a')), std::nullopt);
        QCOMPARE(cache->getAudioFromCache(wavKey), std::nullopt);
        QVERIFY(!cache->isCached(wavKey)); // downloaded again

        ScriptedDownload none;
        QCOMPARE(QCoro::waitFor(cache->getOrDownloadAudio(key, none.make(key))), mp3);
        QCOMPARE(none.calls, 0);
    }

    void deletedClipIsFetchedAgain()
    {
        TtsCacheManager *cache = startCache();
        const QString key = TtsCacheManager::generateCacheKey(u"дом"_qs, u"ru"_qs, {}, 0);
        ScriptedDownload download;
        download.release.resolve(true);
        const Path path = QCoro::waitFor(cache->getOrDownloadAudio(key, download.make(key)));
        // Removed behind the manager's back, so its index still lists the clip. The checks below
        // show that the disk has the last word.
        QVERIFY(path && QFile::remove(*path));
        QVERIFY(!cache->isCached(key));
        QCOMPARE(cache->getAudioFromCache(key), std::nullopt);
        QCOMPARE(QCoro::waitFor(cache->getOrDownloadAudio(key, download.make(key))), path);
        QCOMPARE(download.calls, 2);
    }

    void failedDownloadIsNotRecorded()
    {
        TtsCacheManager *cache = startCache();
        const QString key = TtsCacheManager::generateCacheKey(u"нет"_qs, u"ru"_qs, {}, 0);
        ScriptedDownload download;
        download.release.resolve(true);
        QCOMPARE(QCoro::waitFor(cache->getOrDownloadAudio(key, download.make(key, u".mp3"_qs, true))), std::nullopt);
        QVERIFY(!cache->isCached(key));
        // The second try must really run. Neither a remembered failure nor a leftover mark of a
        // running download may block the key.
        QCOMPARE(QCoro::waitFor(cache->getOrDownloadAudio(key, download.make(key))).has_value(), true);
        QCOMPARE(download.calls, 2);
    }

    void cancelReleasesWaitersAndKeepsTheDownload()
    {
        TtsCacheManager *cache = startCache();
        const QString key = TtsCacheManager::generateCacheKey(u"ждать"_qs, u"ru"_qs, {}, 0);
        ScriptedDownload download;
        auto owner = started(cache->getOrDownloadAudio(key, download.make(key)));
        // The first caller's download must be running before the second caller comes, so that it
        // is clear who owns it and who joins.
        QTRY_COMPARE(download.calls, 1);
        auto joiner = started(cache->getOrDownloadAudio(key, download.make(key)));
        QCoreApplication::processEvents();
        // Only the joiner is let go, with no path. The owner stays with its download, which goes
        // on and is still recorded.
        cache->cancelAllDownloadingTasks();
        QTRY_VERIFY(joiner->has_value());
        QCOMPARE(joiner->value(), std::nullopt);
        QVERIFY(!owner->has_value());

        download.release.resolve(true);
        QTRY_VERIFY(owner->has_value());
        QVERIFY(owner->value().has_value());
        QVERIFY(cache->isCached(key));
        QCOMPARE(download.calls, 1);
    }

    void noClipFolderMeansNoDownload()
    {
        // With a file in the folder's place the folder cannot be made.
        QVERIFY(!writeFile(TtsCacheManager::directory(), "a file where the folder belongs").isEmpty());
        TtsCacheManager *cache = startCache();
        QCOMPARE(cache->cacheDirPath(), std::nullopt);
        const QString key = TtsCacheManager::generateCacheKey(u"x"_qs, u"ru"_qs, {}, 0);
        ScriptedDownload download;
        download.release.resolve(true);
        QCOMPARE(QCoro::waitFor(cache->getOrDownloadAudio(key, download.make(key))), std::nullopt);
        // The script was free to run, so the zero shows that the manager gave up before it called
        // the download.
        QCOMPARE(download.calls, 0);
        QFile::remove(TtsCacheManager::directory());
    }

    void clearEmptiesFolderAndIndex()
    {
        TtsCacheManager *cache = startCache();
        const QString key = TtsCacheManager::generateCacheKey(u"чисто"_qs, u"ru"_qs, {}, 0);
        ScriptedDownload download;
        download.release.resolve(true);
        QVERIFY(QCoro::waitFor(cache->getOrDownloadAudio(key, download.make(key))));
        QCoro::waitFor(cache->clearCache());
        QVERIFY(!cache->isCached(key));
        // The folder itself must be there after clearing, so that later clips have a place to go.
        QVERIFY(QFileInfo(TtsCacheManager::directory()).isDir());
        QVERIFY(filesIn(TtsCacheManager::directory()).isEmpty());
    }
};

class TestTtsRequestThrottle : public QObject
{
    Q_OBJECT

    std::unique_ptr<GlobalTtsRequestThrottle> m_throttle;

    // `count` requests at once: three are granted now, the rest after the one-second pause.
    QList<std::shared_ptr<std::optional<bool>>> burst(FakeClock &clock, int count)
    {
        // All requests are made at the same fake time. With 160 of them three are granted at once,
        // and the single step of 1000 ms frees the other 157 together.
        QList<std::shared_ptr<std::optional<bool>>> results;
        for (int i = 0; i < count; ++i)
            results.append(started(m_throttle->requestToken(TtsRequestPriority::normal)));
        clock.advance(1000);
        // QTRY_VERIFY contains a plain return, which does not compile in a function that returns a
        // value. The lambda gives it a void function to leave.
        for (const auto &result : results)
            [&] { QTRY_VERIFY(result->has_value()); }();
        return results;
    }
    static int granted(const QList<std::shared_ptr<std::optional<bool>>> &results)
    {
        // A request without an answer counts as not granted, the same as a refused one.
        return int(std::count_if(results.begin(), results.end(), [](const auto &result) { return result->value_or(false); }));
    }

private Q_SLOTS:
    void init() { m_throttle = std::make_unique<GlobalTtsRequestThrottle>(); }
    void cleanup() { m_throttle.reset(); }

    void windowLimitAndCriticalWait()
    {
        FakeClock clock;
        const qint64 first = clock.nowMs();
        QCOMPARE(granted(burst(clock, GlobalTtsRequestThrottle::maxRequestsPerWindow)), 160);
        QCOMPARE(m_throttle->requestsInWindow(), 160);
        // Nothing has been released, so every grant is still active.
        QCOMPARE(m_throttle->activeTokens(), 160);

        QVERIFY(!QCoro::waitFor(m_throttle->requestToken(TtsRequestPriority::high)));
        QCOMPARE(m_throttle->rejectedRequests(), 1);
        QVERIFY(m_throttle->isThrottled());
        // The window is sixty seconds long and is counted from the oldest grant, not from the
        // refusal.
        QCOMPARE(m_throttle->estimatedRecoveryTime(), QDateTime::fromMSecsSinceEpoch(first + 60'000));

        // A critical request waits until the oldest grants leave the window.
        clock.advance(52'000);
        // The clock is at first + 53 s, so the oldest grants leave in 7 s, within the ten seconds
        // a critical request will wait.
        auto critical = started(m_throttle->requestToken(TtsRequestPriority::critical));
        QCoreApplication::processEvents();
        // Goes to 50 ms before the oldest grants expire, a step of 60000 - 53000 - 50 = 6950 ms.
        // The 200 ms below then cross the edge.
        clock.advance(first + 60'000 - clock.nowMs() - 50);
        QTest::qWait(10);
        QVERIFY(!critical->has_value());
        clock.advance(200);
        QTRY_VERIFY(critical->has_value());
        QCOMPARE(critical->value(), true);
        QCOMPARE(m_throttle->rejectedRequests(), 1);
        // 160 from the burst, the refused one and the critical one: refused requests are counted
        // too.
        QCOMPARE(m_throttle->totalRequests(), 162);
    }

    void criticalRequestGivesUpAfterTenSeconds()
    {
        FakeClock clock;
        burst(clock, GlobalTtsRequestThrottle::maxRequestsPerWindow);
        // The burst began one second ago, so no grant leaves the window for another 59 s and the
        // ten-second limit must come first.
        auto critical = started(m_throttle->requestToken(TtsRequestPriority::critical));
        QCoreApplication::processEvents();
        clock.advance(9'900);
        QTest::qWait(10);
        QVERIFY(!critical->has_value());
        clock.advance(200);
        QTRY_VERIFY(critical->has_value());
        QCOMPARE(critical->value(), false);
        // Giving up counts as a rejection, just like an immediate refusal.
        QCOMPARE(m_throttle->rejectedRequests(), 1);
    }

    void pausedRequestsStillKeepTheWindowLimit()
    {
        FakeClock clock;
        // All 165 are asked for while the window is still empty. After the pause each must be
        // checked against the limit again: 3 + 157 are granted and 5 refused.
        const auto results = burst(clock, 165);
        QCOMPARE(granted(results), 160);
        QCOMPARE(m_throttle->rejectedRequests(), 5);
        QCOMPARE(m_throttle->activeTokens(), 160);
    }

    void fourthTokenWithinASecondWaitsOneSecond()
    {
        FakeClock clock;
        for (int i = 0; i < 3; ++i)
            QVERIFY(QCoro::waitFor(m_throttle->requestToken(TtsRequestPriority::low)));
        auto fourth = started(m_throttle->requestToken(TtsRequestPriority::low));
        QCoreApplication::processEvents();
        // No time has passed since the first three grants, so the full second is still to come and
        // 999 ms are not enough.
        clock.advance(999);
        QTest::qWait(10);
        QVERIFY(!fourth->has_value());
        clock.advance(1);
        QTRY_VERIFY(fourth->has_value());
        QCOMPARE(fourth->value(), true);
        QCOMPARE(m_throttle->activeTokens(), 4);
    }

    void releaseNeverGoesBelowZero()
    {
        m_throttle->releaseToken();
        QCOMPARE(m_throttle->activeTokens(), 0);
        QVERIFY(QCoro::waitFor(m_throttle->requestToken(TtsRequestPriority::normal)));
        m_throttle->releaseToken();
        // One release more than there are tokens. The count must stay at 0, since a negative one
        // would hide later tokens.
        m_throttle->releaseToken();
        QCOMPARE(m_throttle->activeTokens(), 0);
    }
};

QY_REGISTER_TEST(TestTtsCache);
QY_REGISTER_TEST(TestTtsRequestThrottle);
#include "tst_tts_cache.moc"
