/*
 * Speaks through the facade against three fake HTTP servers and checks which endpoints were asked,
 * in what order, and whether a clip ends up playing. OnServers builds everything for one run: it
 * scripts the servers named in its argument, points the two cloud engines at local addresses
 * through environment variables, and logs requests in one shared list. A test then chooses an
 * engine, speaks a word and compares endpoints() with the expected chain. The log is shared by all
 * three servers because the order between them is what the hand-over tests are about.
 */
#include "facade_fixture.h"
#include "fake_app_server.h"
#include "fake_speech_servers.h"
#include "test_paths.h"

using namespace SpeechFixture;
using namespace FacadeFixture;
using Tts::TtsEngineType;

namespace {
const QString onServersClipFolder = QStringLiteral(QUEYAN_SPEECH_CLIPS);

// The real speak paths against the three speech servers, each of which
// serves only when the row says so; every request any of them gets is
// written down in order as "server path".
struct OnServers : Facade
{
    // The base class is built first, so the factory, the player and the clock exist when the body
    // runs. The servers have to be started before their addresses can be put into the environment.
    explicit OnServers(const QString &serving, MakeSynthesizer makeSynthesizer = {})
        : Facade(false, std::move(makeSynthesizer))
    {
        tts->setEngineAttempts(TtsEngineAttempts::services());
        // A clip left from an earlier run could be played from the cache without asking a server,
        // which would shorten the logged chain.
        QDir(TtsCacheManager::directory()).removeRecursively();
        QVERIFY(first.start());
        QVERIFY(second.start());
        qputenv("QUEYAN_TTS_BASE_URL", first.baseUrl().toUtf8());
        qputenv("QUEYAN_TTS_V2_BASE_URL", second.baseUrl().toUtf8());
        // The names are matched as parts of the text, so "first,app" scripts two servers. A server
        // that is not named still runs and its requests are still logged, but it has no clips to
        // give.
        if (serving.contains(u"first"))
            QVERIFY(FakeSpeechServers::scriptFirstServer(first, onServersClipFolder));
        if (serving.contains(u"second"))
            QVERIFY(FakeSpeechServers::scriptSecondServer(second, onServersClipFolder));
        if (serving.contains(u"app"))
            QVERIFY(FakeSpeechServers::scriptApplicationServer(app.server, onServersClipFolder));
        app.serveSharedClient();
        // The shared client's retry pauses pass; the servers' time-outs never come.
        clock.onArm = [this](qint64 ms) {
            // Moves the clock on by exactly the length of the timer, on the next turn and not
            // inside the call that arms it. A timer of 4000 ms or less therefore runs out without
            // real waiting; a longer one stays pending.
            if (ms <= 4000)
                Timers::nextTurn(&first, [this, ms] { clock.advance(ms); });
        };
        // Makes one listener per server. A request for "/api/tts" on the first server is logged as
        // "first /api/tts", the same form as the constants below.
        const auto note = [this](const QString &server) {
            return [this, server](const QString &path) { asked.append(server + u' ' + path); };
        };
        QObject::connect(&first, &FakeHttpServer::requestReceived, note(u"first"_qs));
        QObject::connect(&second, &FakeHttpServer::requestReceived, note(u"second"_qs));
        QObject::connect(&app.server, &FakeHttpServer::requestReceived, note(u"app"_qs));
    }
    ~OnServers()
    {
        // Speech is stopped while the servers still exist, as members are destroyed after this
        // body.
        QCoro::waitFor(tts->stop());
        // The variables belong to the whole process, so they are taken back for whatever runs
        // next.
        qunsetenv("QUEYAN_TTS_BASE_URL");
        qunsetenv("QUEYAN_TTS_V2_BASE_URL");
    }
    // The endpoints asked, clip downloads left out.
    QStringList endpoints() const
    {
        QStringList names;
        for (const QString &entry : asked) {
            // The slashes on both sides matter: "/api/words-tts/audio-url" holds "/audio-" but not
            // "/audio/", so it is kept as an endpoint.
            if (!entry.contains(u"/audio/") && !entry.contains(u"/speech/"))
                names.append(entry);
        }
        return names;
    }

    TtsCacheManager *cache() const { return TtsCacheManager::to(); }

    FakeAppServer app;
    FakeHttpServer first;
    FakeHttpServer second;
    // Every request in order of arrival, clip downloads included; endpoints() gives the filtered
    // view.
    QStringList asked;
};

// These must match the logged entries letter for letter. The second cloud server has two, because
// a failed generate request is followed by a streaming one before another server is tried.
const QString secondGenerate = u"second /api/v1/tts/generate"_qs;
const QString secondStream = u"second /api/v1/tts/generate-stream"_qs;
const QString firstTts = u"first /api/tts"_qs;
const QString wordAudio = u"app /api/words-tts/audio-url"_qs;
const QString realPerson = u"app /api/tts/synthesize"_qs;
// The real-person voice goes through the shared client, which tries three times.
const QStringList realPersonTries {realPerson, realPerson, realPerson};

} // namespace

// The hand-overs between engines as the servers see them.
class TestSpeechOnServers : public QObject
{
    Q_OBJECT
    PrivateAudioServer m_audio;

private Q_SLOTS:
    void initTestCase()
    {
        // start() answers with the reason when it fails and with an empty text when it succeeds. A
        // skip in initTestCase() skips all the tests of the class.
        if (const QString why = m_audio.start(); !why.isEmpty())
            QSKIP(qPrintable(why));
    }

    // Each row gives the chosen engine, the servers that work, and the full chain expected. The
    // chain ends at the first server that delivers, so the rows for one engine are longer or
    // shorter cuts of the same list.
    void fallbacks_data()
    {
        QTest::addColumn<TtsEngineType>("engine");
        QTest::addColumn<QString>("serving");
        QTest::addColumn<QStringList>("endpoints");
        QTest::addColumn<bool>("spoken");
        QTest::addRow("second cloud serves") << TtsEngineType::edgeTtsV2 << u"second"_qs
                                             << QStringList {secondGenerate} << true;
        // Three requests: generate and stream on the second server, then the first one.
        QTest::addRow("second cloud down, no voice pack: first cloud")
            << TtsEngineType::edgeTtsV2 << u"first"_qs << QStringList {secondGenerate, secondStream, firstTts} << true;
        QTest::addRow("second cloud down, first down: word audio")
            << TtsEngineType::edgeTtsV2 << u"app"_qs
            << QStringList {secondGenerate, secondStream, firstTts, wordAudio} << true;
        QTest::addRow("second cloud: nothing serves")
            << TtsEngineType::edgeTtsV2 << u""_qs << QStringList {secondGenerate, secondStream, firstTts, wordAudio}
            << false;
        QTest::addRow("first cloud serves") << TtsEngineType::edgeTts << u"first"_qs << QStringList {firstTts} << true;
        QTest::addRow("first cloud down: word audio")
            << TtsEngineType::edgeTts << u"app"_qs << QStringList {firstTts, wordAudio} << true;
        QTest::addRow("first cloud: nothing serves")
            << TtsEngineType::edgeTts << u""_qs << QStringList {firstTts, wordAudio} << false;
        QTest::addRow("real person serves") << TtsEngineType::qwenTts << u"app"_qs << QStringList {realPerson} << true;
        // Five requests in all: three tries by the shared client, one for word audio, one for the
        // first cloud server. Here word audio comes before the first cloud server, the reverse of
        // the edgeTts rows.
        QTest::addRow("real person down: first cloud after word audio")
            << TtsEngineType::qwenTts << u"first"_qs << realPersonTries + QStringList {wordAudio, firstTts} << true;
        QTest::addRow("real person: nothing serves")
            << TtsEngineType::qwenTts << u""_qs << realPersonTries + QStringList {wordAudio, firstTts} << false;
        QTest::addRow("word audio serves") << TtsEngineType::wordsTtsApi << u"app"_qs << QStringList {wordAudio}
                                           << true;
        QTest::addRow("word audio down: first cloud")
            << TtsEngineType::wordsTtsApi << u"first"_qs << QStringList {wordAudio, firstTts} << true;
        QTest::addRow("word audio: nothing serves")
            << TtsEngineType::wordsTtsApi << u""_qs << QStringList {wordAudio, firstTts} << false;
        // The system engine is marked unavailable in this test, and the chain is then the same as
        // for the real-person engine. platformSynthesiser() marks it available, and there a
        // missing synthesiser leads straight to word audio.
        QTest::addRow("no platform synthesiser: real person first")
            << TtsEngineType::system << u""_qs << realPersonTries + QStringList {wordAudio, firstTts} << false;
        // The offline engine hands over to the first cloud server and does not ask the second.
        QTest::addRow("offline, no voice pack: first cloud")
            << TtsEngineType::sherpaOnnx << u"first"_qs << QStringList {firstTts} << true;
        QTest::addRow("offline, no voice pack: nothing serves")
            << TtsEngineType::sherpaOnnx << u""_qs << QStringList {firstTts, wordAudio} << false;
    }
    void fallbacks()
    {
        QFETCH(TtsEngineType, engine);
        QFETCH(QString, serving);
        QFETCH(QStringList, endpoints);
        QFETCH(bool, spoken);
        // Built anew for each row, so the log and the clip cache start out empty.
        OnServers s(serving);
        s.factory->setCurrentEngine(engine);
        s.factory->setIsSystemTtsAvailable(false);
        QCOMPARE(s.speak(u"привет"_qs), spoken);
        // The lists are compared whole, so one request too many fails just like a missing one.
        QCOMPARE(s.endpoints(), endpoints);
        // The player must agree with the answer: true means that the clip is playing now, not
        // merely that a server replied.
        QCOMPARE(s.player->isPlaying(), spoken);
    }

    // The platform synthesiser's refusal goes to the first cloud server (and
    // on to the word audio); without a synthesiser the word audio comes first.
    void platformSynthesiser_data()
    {
        QTest::addColumn<bool>("present");
        // What the fake's speak call returns: 1 accepts the text, 0 refuses it. The rows without a
        // synthesiser do not use it.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("serving");
        QTest::addColumn<QStringList>("endpoints");
        QTest::addColumn<bool>("spoken");
        QTest::addRow("speaks") << true << 1 << u""_qs << QStringList() << true;
        QTest::addRow("refuses: first cloud") << true << 0 << u"first"_qs << QStringList {firstTts} << true;
        QTest::addRow("refuses, nothing serves") << true << 0 << u""_qs << QStringList {firstTts, wordAudio} << false;
        QTest::addRow("missing: word audio") << false << 1 << u"app"_qs << QStringList {wordAudio} << true;
        QTest::addRow("missing, nothing serves") << false << 1 << u""_qs << QStringList {wordAudio, firstTts} << false;
    }
    void platformSynthesiser()
    {
        QFETCH(bool, present);
        QFETCH(int, answer);
        QFETCH(QString, serving);
        QFETCH(QStringList, endpoints);
        QFETCH(bool, spoken);
        // The factory decides when the fake is made, so the test sees it through this pointer,
        // which turns null if the fake is deleted. It is declared before the fixture because the
        // maker writes to it by reference.
        QPointer<FakeSynthesizer> synthesizer;
        Facade::MakeSynthesizer make;
        if (present) {
            make = [&synthesizer, answer]() -> SystemSpeechSynthesizer * {
                synthesizer = new FakeSynthesizer;
                synthesizer->speakAnswer = answer;
                return synthesizer;
            };
        }
        OnServers s(serving, make);
        s.factory->setCurrentEngine(TtsEngineType::system);
        // The synthesiser is made during a check that may end later; speaking before that would
        // test the missing case instead.
        if (present)
            QTRY_VERIFY(s.factory->isSystemTtsChecked() && s.factory->systemTts());
        // Set after the check so that its result does not decide the path: what counts here is
        // whether a synthesiser exists and what it answers.
        s.factory->setIsSystemTtsAvailable(true);
        QCOMPARE(s.speak(u"привет"_qs), spoken);
        QCOMPARE(s.endpoints(), endpoints);
        // Holds for the refusing rows as well, which shows that the servers were asked after the
        // synthesiser had its turn and not in place of it.
        if (present)
            QVERIFY(synthesizer && synthesizer->calls.contains(u"speak привет"_qs));
    }

    // Let go after the check while another engine speaks; the first word
    // after choosing it makes it again and speaks through it.
    void platformSynthesiserMadeAgainWhenChosen()
    {
        QPointer<FakeSynthesizer> synthesizer;
        OnServers s(u""_qs, [&synthesizer]() -> SystemSpeechSynthesizer * {
            synthesizer = new FakeSynthesizer;
            return synthesizer;
        });
        QTRY_VERIFY(s.factory->isSystemTtsChecked());
        QVERIFY(s.factory->isSystemTtsAvailable());
        QVERIFY(s.factory->currentEngine() != TtsEngineType::system);
        // The object is still there but no longer held, since another engine is current.
        QVERIFY(synthesizer && !synthesizer->held);
        s.settings->setEngineType(TtsEngineType::system);
        QVERIFY(s.speak(u"привет"_qs));
        QVERIFY(synthesizer->calls.contains(u"speak привет"_qs));
        QVERIFY(synthesizer->held);
        // One making for the check and one for this word.
        QCOMPARE(synthesizer->made, 2);
        // No server was asked, so the word did not reach the user through a fallback.
        QVERIFY(s.endpoints().isEmpty());
    }

    // A second tap within the window while the first clip plays stops it and
    // plays nothing; a repeat the caller asks for plays.
    void doubleTapWhilePlaying()
    {
        OnServers s(u"second"_qs);
        s.factory->setCurrentEngine(TtsEngineType::edgeTtsV2);
        QVERIFY(s.speak(u"привет"_qs));
        QVERIFY(s.player->isPlaying());
        // The false answer here means that the tap was taken as a stop, not that an engine failed.
        QVERIFY(!s.speak(u"привет"_qs));
        QVERIFY(!s.player->isPlaying());
        QVERIFY(s.speak(u"привет"_qs, {.repeat = true}));
        QVERIFY(s.player->isPlaying());
    }

    // After stops (the facade's and the player's own) a fresh request's
    // stream is current, not stale: it plays and nothing falls back.
    void streamAfterStop()
    {
        OnServers s(u"second"_qs);
        FakeHttpServer::Reply broken;
        broken.status = 500;
        // Replaces the scripted reply for this one path. With generate failing, each word has to
        // go through the stream, which is still scripted.
        s.second.setReply(u"/api/v1/tts/generate"_qs, broken);
        s.factory->setCurrentEngine(TtsEngineType::edgeTtsV2);
        QVERIFY(s.speak(u"привет"_qs));
        QCoro::waitFor(s.tts->stop());
        s.player->stop();
        // A different word, so that neither the double-tap rule nor a cached clip can answer for
        // it.
        QVERIFY(s.speak(u"пока"_qs));
        // One stream request for each of the two words, and none to the first server: had the
        // second stream been taken for stale, the chain would have gone on.
        QCOMPARE(s.endpoints().count(secondStream), 2);
        QVERIFY(!s.endpoints().contains(firstTts));
    }

    // An empty clip in the cache does not play: the request goes on. The
    // first cloud server's clips share the key, so the word audio plays.
    void unplayableClipHandsOver()
    {
        OnServers s(u"first,app"_qs);
        s.factory->setCurrentEngine(TtsEngineType::edgeTtsV2);
        // Built from text, language, voice and rate. The engine is not part of it, which is why
        // two engines can share a clip; it is chosen first because voice() depends on it.
        const QString key
            = TtsCacheManager::generateCacheKey(u"привет"_qs, u"ru"_qs, s.settings->voice(), s.settings->rate());
        // Registers a file of no bytes under the key, so the lookup succeeds but playing cannot.
        s.cache()->cacheAudio(key, writeFile(TtsCacheManager::directory() + u'/' + key + u".mp3", {}));
        QVERIFY(s.speak(u"привет"_qs));
        // The generate request is missing because the cached clip took its place. The first server
        // is missing although it serves, since its clip would be the same cache entry.
        QCOMPARE(s.endpoints(), (QStringList {secondStream, wordAudio}));
    }
};

QY_REGISTER_TEST(TestSpeechOnServers);
#include "tst_speech_on_servers.moc"
