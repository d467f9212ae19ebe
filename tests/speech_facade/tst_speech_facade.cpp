/*
 * Checks how HybridTtsService turns a speak or preload request into engine calls, and what it
 * reports to the settings pages. Most tests build a fresh Facade, script the fake engines, pick
 * the current engine, send a request and compare both the answer and the recorded calls. Slots
 * ending in _data supply rows, and Qt Test runs the slot of the same name once per row. Time comes
 * from the fixture's clock, so windows of milliseconds or minutes are crossed by advancing it. The
 * cache directory outlives a Facade, so the tests that count downloads empty it first.
 */
#include "facade_fixture.h"
#include "framework/navigation.h"
#include "navigation_fixture.h"

#include <QSignalSpy>

using namespace SpeechFixture;
using namespace FacadeFixture;
using Tts::TtsEngineType;


// Which engines a request reaches and what it answers.
class TestSpeechFallbacks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row names the selected engine, whether the system voice is available, the scripted
    // outcomes, the paths expected in order and the answer. Paths left out of the script fail, so
    // an empty script shows the whole chain, while a "played" entry shows where it stops.
    void chain_data()
    {
        QTest::addColumn<TtsEngineType>("engine");
        QTest::addColumn<bool>("systemAvailable");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("tried");
        QTest::addColumn<bool>("spoken");

        // A braced list cannot stand to the right of <<, so this wraps it into a QStringList.
        const auto E = [](std::initializer_list<QString> paths) { return QStringList(paths); };
        QTest::addRow("system plays") << TtsEngineType::system << true << u"system=played"_qs << E({u"system"_qs})
                                      << true;
        // Here system answers failed; in the next row it answers error. The same two engines take
        // over, but in opposite order, so the two outcomes must not be merged.
        QTest::addRow("system refuses: first cloud, then word audio")
            << TtsEngineType::system << true << u""_qs << E({u"system"_qs, u"firstCloud"_qs, u"words"_qs}) << false;
        QTest::addRow("system breaks: word audio, then first cloud")
            << TtsEngineType::system << true << u"system=error"_qs << E({u"system"_qs, u"words"_qs, u"firstCloud"_qs})
            << false;
        // With the system voice unavailable its try is not even called, and the chain starts at
        // qwen.
        QTest::addRow("system unavailable: real person first")
            << TtsEngineType::system << false << u""_qs << E({u"qwen"_qs, u"words"_qs, u"firstCloud"_qs}) << false;
        QTest::addRow("system unavailable, first cloud plays")
            << TtsEngineType::system << false << u"firstCloud=played"_qs
            << E({u"qwen"_qs, u"words"_qs, u"firstCloud"_qs}) << true;
        QTest::addRow("first cloud: word audio, then offline")
            << TtsEngineType::edgeTts << true << u""_qs << E({u"firstCloud"_qs, u"words"_qs, u"offline"_qs}) << false;
        QTest::addRow("first cloud, offline plays") << TtsEngineType::edgeTts << true << u"offline=played"_qs
                                                    << E({u"firstCloud"_qs, u"words"_qs, u"offline"_qs}) << true;
        QTest::addRow("second cloud plays")
            << TtsEngineType::edgeTtsV2 << true << u"secondCloud=played"_qs << E({u"secondCloud"_qs}) << true;
        // The offline try fails here, which ends the chain. In the next row it answers notReady
        // instead, and the chain goes on to firstCloud and words without asking secondCloud again.
        QTest::addRow("second cloud: offline once")
            << TtsEngineType::edgeTtsV2 << true << u""_qs << E({u"secondCloud"_qs, u"offline"_qs}) << false;
        QTest::addRow("second cloud, no voice pack: the clouds, each once")
            << TtsEngineType::edgeTtsV2 << true << u"offline=notReady"_qs
            << E({u"secondCloud"_qs, u"offline"_qs, u"firstCloud"_qs, u"words"_qs}) << false;
        QTest::addRow("second cloud breaks, offline plays")
            << TtsEngineType::edgeTtsV2 << true << u"secondCloud=error,offline=played"_qs
            << E({u"secondCloud"_qs, u"offline"_qs}) << true;
        QTest::addRow("real person: word audio, then first cloud")
            << TtsEngineType::qwenTts << true << u""_qs << E({u"qwen"_qs, u"words"_qs, u"firstCloud"_qs}) << false;
        QTest::addRow("real person plays")
            << TtsEngineType::qwenTts << true << u"qwen=played"_qs << E({u"qwen"_qs}) << true;
        QTest::addRow("word audio: first cloud")
            << TtsEngineType::wordsTtsApi << true << u""_qs << E({u"words"_qs, u"firstCloud"_qs}) << false;
        QTest::addRow("word audio, first cloud plays")
            << TtsEngineType::wordsTtsApi << true << u"words=error,firstCloud=played"_qs
            << E({u"words"_qs, u"firstCloud"_qs}) << true;
        // Neither failed nor error from the offline engine moves the request elsewhere; of the
        // outcomes tested here, notReady does, as the rows below show.
        QTest::addRow("offline fails: no hand-over")
            << TtsEngineType::sherpaOnnx << true << u""_qs << E({u"offline"_qs}) << false;
        QTest::addRow("offline breaks: no hand-over")
            << TtsEngineType::sherpaOnnx << true << u"offline=error"_qs << E({u"offline"_qs}) << false;
        QTest::addRow("offline, no voice pack: the clouds")
            << TtsEngineType::sherpaOnnx << true << u"offline=notReady"_qs
            << E({u"offline"_qs, u"firstCloud"_qs, u"words"_qs}) << false;
        // firstCloud has no script entry and fails, so words is reached, plays, and turns the
        // answer to true.
        QTest::addRow("offline, no voice pack, word audio plays")
            << TtsEngineType::sherpaOnnx << true << u"offline=notReady,words=played"_qs
            << E({u"offline"_qs, u"firstCloud"_qs, u"words"_qs}) << true;
    }
    // The program's own wiring: every speak path and every preload download
    // the facade calls is there (an empty one threw and stalled its caller).
    void realWiringIsWhole()
    {
        // Uses the program's own functions instead of the fakes, and needs no Facade. The bool
        // tests catch a member left empty, which the scripted engines could never reveal.
        const std::shared_ptr<const TtsEngineAttempts> real = TtsEngineAttempts::services();
        QVERIFY(real->system && real->firstCloud && real->secondCloud && real->qwen && real->words && real->offline);
        QVERIFY(real->fetchFirstCloud && real->fetchSecondCloud && real->fetchQwen && real->fetchWords);
        // One download is also run to its end: with no factory passed, it still has to finish and
        // answer that there is no clip.
        const std::optional<QString> none
            = QCoro::waitFor(real->fetchWords(nullptr, u"мама"_qs, u"ru"_qs, {}, u"k"_qs, 0.0));
        QVERIFY(!none);
    }

    // Take "system unavailable, first cloud plays": qwen and words have no entry and fail,
    // firstCloud plays, so speak answers true and the paths are qwen, words, firstCloud. Comparing
    // the paths as well as the answer catches a chain that gets the right result through the wrong
    // engines.
    void chain()
    {
        QFETCH(TtsEngineType, engine);
        QFETCH(bool, systemAvailable);
        QFETCH(QString, script);
        QFETCH(QStringList, tried);
        QFETCH(bool, spoken);
        Facade f;
        f.engines.setScript(script);
        f.factory->setCurrentEngine(engine);
        f.factory->setIsSystemTtsAvailable(systemAvailable);
        QCOMPARE(f.speak(u"привет"_qs), spoken);
        QCOMPARE(f.engines.paths(), tried);
    }

    // What each hand-over passes on.
    void handOverArguments_data()
    {
        // The calls are compared as whole lines, "path text language voice rate", so a changed
        // voice, language or rate shows up even when the order of engines is right.
        QTest::addColumn<TtsEngineType>("engine");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("calls");

        // The request asks for rate 0.5, yet words is called with 0, and firstCloud after it gets
        // 0 as well. The voice changes from the request's to the stored one on the way.
        QTest::addRow("word audio → first cloud: stored voice, rate 0")
            << TtsEngineType::wordsTtsApi << u""_qs << u"zh"_qs
            << QStringList {u"words 你好 zh chosen 0"_qs, u"firstCloud 你好 zh stored 0"_qs};
        // The opposite direction keeps the request's voice, but the rate still drops from 0.5 to 0
        // for words.
        QTest::addRow("first cloud → word audio: the request's voice")
            << TtsEngineType::edgeTts << u"words=played"_qs << u"zh"_qs
            << QStringList {u"firstCloud 你好 zh chosen 0.5"_qs, u"words 你好 zh chosen 0"_qs};
        // The offline try gets no voice, hence the two spaces. The cloud then gets "ru", the
        // language the fixture stored, although the request said "zh", and the rate stays 0.5.
        QTest::addRow("offline without pack → first cloud: stored language and voice")
            << TtsEngineType::sherpaOnnx << u"offline=notReady,firstCloud=played"_qs << u"zh"_qs
            << QStringList {u"offline 你好 zh  0.5"_qs, u"firstCloud 你好 ru stored 0.5"_qs};
        // The system try gets no voice either; words then gets the stored voice, not "chosen",
        // while the request's "zh" is kept.
        QTest::addRow("system breaks → word audio: stored voice")
            << TtsEngineType::system << u"system=error,words=played"_qs << u"zh"_qs
            << QStringList {u"system 你好 zh  0.5"_qs, u"words 你好 zh stored 0"_qs};
    }
    void handOverArguments()
    {
        QFETCH(TtsEngineType, engine);
        QFETCH(QString, script);
        QFETCH(QString, language);
        QFETCH(QStringList, calls);
        Facade f;
        f.engines.setScript(script);
        f.factory->setCurrentEngine(engine);
        f.factory->setIsSystemTtsAvailable(true);
        // Stored and requested voices differ on purpose, so that each recorded line tells which of
        // the two was passed on.
        f.tts->setVoice(u"stored"_qs);
        f.speak(u"你好"_qs, {.language = language, .voice = u"chosen"_qs, .customRate = 0.5});
        QCOMPARE(f.engines.calls, calls);
    }

    // Engines that take long: past the request's time no hand-over starts.
    void deadlineEndsTheChain()
    {
        // The first try alone takes one millisecond more than the request may last. The same
        // engine with nothing scripted goes on to words and offline in chain(), so a lone
        // firstCloud shows that the time limit ended it. The wait is on the fixture's clock, which
        // passes it.
        Facade f;
        f.engines.waitMs = TtsRequestTrail::deadlineMs + 1;
        f.factory->setCurrentEngine(TtsEngineType::edgeTts);
        QCOMPARE(f.speak(u"привет"_qs), false);
        QCOMPARE(f.engines.paths(), QStringList {u"firstCloud"_qs});
    }
};

// The request before the engines: repeats, language, generations.
class TestSpeechFacade : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The stored language is the opposite of the expected one where the text should decide, and
    // equal to it where the text is mixed or has no usable letters. An answer that merely echoed
    // the stored value would fail the first three rows.
    void detectsLanguage_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        QTest::addRow("Cyrillic") << u"привет"_qs << u"zh"_qs << u"ru"_qs;
        QTest::addRow("capital Yo") << u"Ёлка"_qs << u"zh"_qs << u"ru"_qs;
        QTest::addRow("Chinese") << u"你好"_qs << u"ru"_qs << u"zh"_qs;
        QTest::addRow("both: stored") << u"привет 你好"_qs << u"zh"_qs << u"zh"_qs;
        QTest::addRow("both: stored ru") << u"你好 привет"_qs << u"ru"_qs << u"ru"_qs;
        QTest::addRow("digits: stored") << u"123"_qs << u"zh"_qs << u"zh"_qs;
        QTest::addRow("Latin: stored") << u"hello"_qs << u"ru"_qs << u"ru"_qs;
        // Cyrillic outside а–я/ё (Ukrainian і) is not Ruzezon.
        QTest::addRow("other Cyrillic: stored") << u"і"_qs << u"zh"_qs << u"zh"_qs;
    }
    // Checks the detection function alone first, then the language that really arrives at the
    // engine after a full speak.
    void detectsLanguage()
    {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        QCOMPARE(HybridTtsService::detectLanguage(text, stored), expected);
        Facade f;
        f.engines.setScript(u"secondCloud=played"_qs);
        f.factory->setCurrentEngine(TtsEngineType::edgeTtsV2);
        f.settings->setLanguage(stored);
        QVERIFY(f.speak(text));
        // Counted from the end, because a text such as "привет 你好" holds a space itself. The last
        // three fields are language, voice and rate, and an empty voice still counts as a field.
        QCOMPARE(f.engines.calls.value(0).section(u' ', -3, -3), expected);
    }

    // Sentences go to the sentence service, single words to the word audio.
    void sentenceText_data()
    {
        // Either more than one word, one of the marks shown here or a length above 80 makes a
        // sentence. The 80 and 81 letter rows pin the limit: 80 is still a word.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("sentence");
        QTest::addRow("one word") << u"привет"_qs << false;
        QTest::addRow("two words") << u"добрый день"_qs << true;
        QTest::addRow("word and full stop") << u"你好。"_qs << true;
        QTest::addRow("enumeration comma") << u"你、我"_qs << true;
        QTest::addRow("ellipsis") << u"да…"_qs << true;
        QTest::addRow("80 letters") << QString(80, u'а') << false;
        QTest::addRow("81 letters") << QString(81, u'а') << true;
        QTest::addRow("hyphen is no mark") << u"кто-то"_qs << false;
    }
    void sentenceText()
    {
        QFETCH(QString, text);
        QFETCH(bool, sentence);
        QCOMPARE(TtsHandlersManager::isSentenceText(text), sentence);
    }

    // Both the Cyrillic text and the stored language point to "ru", so "zh" can only have come
    // from the options.
    void givenLanguageWins()
    {
        Facade f;
        f.engines.setScript(u"secondCloud=played"_qs);
        f.factory->setCurrentEngine(TtsEngineType::edgeTtsV2);
        QVERIFY(f.speak(u"привет"_qs, {.language = u"zh"_qs}));
        QCOMPARE(f.engines.calls.value(0).section(u' ', 2, 2), u"zh"_qs);
    }

    // Empty text is turned away before any engine is tried: the answer is false and nothing is
    // recorded.
    void emptyTextSpeaksNothing()
    {
        Facade f;
        f.factory->setCurrentEngine(TtsEngineType::edgeTtsV2);
        QVERIFY(!f.speak(QString()));
        QVERIFY(f.engines.calls.isEmpty());
    }

    // The window for dropping the same text is 500 ms with its end left out: at 499 ms a repeat is
    // dropped, at 500 ms it plays. Another text, or a request with repeat set, passes at once.
    void repeats_data()
    {
        QTest::addColumn<QString>("second");
        QTest::addColumn<qint64>("afterMs");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<bool>("accepted");
        QTest::addRow("same text at once") << u"привет"_qs << 0ll << false << false;
        QTest::addRow("same text at 499 ms") << u"привет"_qs << 499ll << false << false;
        QTest::addRow("same text at 500 ms") << u"привет"_qs << 500ll << false << true;
        QTest::addRow("other text at once") << u"пока"_qs << 0ll << false << true;
        QTest::addRow("asked-for repeat at once") << u"привет"_qs << 0ll << true << true;
        QTest::addRow("asked-for repeat at 100 ms") << u"привет"_qs << 100ll << true << true;
    }
    void repeats()
    {
        QFETCH(QString, second);
        QFETCH(qint64, afterMs);
        QFETCH(bool, repeat);
        QFETCH(bool, accepted);
        Facade f;
        f.engines.setScript(u"secondCloud=played"_qs);
        f.factory->setCurrentEngine(TtsEngineType::edgeTtsV2);
        QVERIFY(f.speak(u"привет"_qs));
        f.clock.advance(afterMs);
        QCOMPARE(f.speak(second, {.repeat = repeat}), accepted);
        // A dropped request must not reach an engine, so one call is left from the first speak; an
        // accepted one makes it two.
        QCOMPARE(f.engines.calls.size(), accepted ? 2 : 1);
    }

    // A dropped repeat does not move the window: a third tap at 600 ms after
    // the first one plays.
    void droppedRepeatKeepsTheWindow()
    {
        // The third request comes 600 ms after the first but only 300 ms after the dropped one.
        // Had the dropped one restarted the 500 ms window, the last speak would be refused.
        Facade f;
        f.engines.setScript(u"secondCloud=played"_qs);
        f.factory->setCurrentEngine(TtsEngineType::edgeTtsV2);
        QVERIFY(f.speak(u"привет"_qs));
        f.clock.advance(300);
        QVERIFY(!f.speak(u"привет"_qs));
        f.clock.advance(300);
        QVERIFY(f.speak(u"привет"_qs));
    }

    // One generation, the player's: a request after a stop is current, one
    // from before the stop is stale.
    void stopThenSpeak()
    {
        Facade f;
        f.engines.setScript(u"secondCloud=played"_qs);
        f.factory->setCurrentEngine(TtsEngineType::edgeTtsV2);
        QVERIFY(f.speak(u"привет"_qs));
        // The generation the engine was handed. After the stop it must be lower than the player's,
        // which is what marks that request as stale.
        const qint64 first = f.engines.generations.value(0);
        QCoro::waitFor(f.tts->stop());
        QVERIFY(first < f.player->playGeneration());
        // A new text each time, since the clock is not advanced and the same one would be dropped
        // as a repeat.
        QVERIFY(f.speak(u"пока"_qs));
        QCOMPARE(f.engines.generations.value(1), f.player->playGeneration());
        QCoro::waitFor(f.tts->stop());
        // This stop goes past the facade. The next request must still carry the player's current
        // generation, which a count kept in the facade itself could miss.
        f.player->stop(); // another caller of the player's stop
        QVERIFY(f.speak(u"снова"_qs));
        QCOMPARE(f.engines.generations.value(2), f.player->playGeneration());
    }
};

// Clips fetched ahead of a speak.
class TestSpeechPreload : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An empty name means that no download is asked for. The preload still answers true in those
    // rows, as there is no clip to wait for.
    void byEngine_data()
    {
        QTest::addColumn<TtsEngineType>("engine");
        QTest::addColumn<QString>("fetched");
        QTest::addRow("system keeps no clip") << TtsEngineType::system << QString();
        QTest::addRow("offline keeps no clip") << TtsEngineType::sherpaOnnx << QString();
        QTest::addRow("first cloud") << TtsEngineType::edgeTts << u"fetchFirstCloud"_qs;
        QTest::addRow("second cloud") << TtsEngineType::edgeTtsV2 << u"fetchSecondCloud"_qs;
        QTest::addRow("real person") << TtsEngineType::qwenTts << u"fetchQwen"_qs;
        QTest::addRow("word audio") << TtsEngineType::wordsTtsApi << u"fetchWords"_qs;
    }
    void byEngine()
    {
        QFETCH(TtsEngineType, engine);
        QFETCH(QString, fetched);
        Facade f;
        // Every row preloads the same text, so a clip left by an earlier run could answer the
        // preload without a download.
        QDir(TtsCacheManager::directory()).removeRecursively();
        f.factory->setCurrentEngine(engine);
        // All four downloads would succeed, so the recorded name shows the facade's choice and not
        // which one happened to work.
        f.engines.fetching = {u"fetchFirstCloud"_qs, u"fetchSecondCloud"_qs, u"fetchQwen"_qs, u"fetchWords"_qs};
        QVERIFY(QCoro::waitFor(f.tts->preloadAudio(u"привет"_qs)));
        QCOMPARE(f.engines.paths(), fetched.isEmpty() ? QStringList() : QStringList {fetched});
        // Cached now: a second preload asks for nothing.
        QVERIFY(QCoro::waitFor(f.tts->preloadAudio(u"привет"_qs)));
        // Still one call after two preloads: the fake download wrote its file under the requested
        // key, and the second preload found it.
        QCOMPARE(f.engines.calls.size(), fetched.isEmpty() ? 0 : 1);
    }

    // A preloaded word-audio clip is what the speak path of that engine finds,
    // whatever rate was asked for.
    void wordsKeyMatchesTheSpeakPath()
    {
        // The preload asks for rate 0.3, but the clip has to lie under the key for rate 0.0, with
        // the normalized language and the first voice of that language. This fits the speak path,
        // where words is called with rate 0. If the two sides built different keys, a preloaded
        // clip would never be found.
        Facade f;
        QDir(TtsCacheManager::directory()).removeRecursively();
        f.factory->setCurrentEngine(TtsEngineType::wordsTtsApi);
        f.engines.fetching = {u"fetchWords"_qs};
        QVERIFY(QCoro::waitFor(f.tts->preloadAudio(u"你好"_qs, {.language = u"zh"_qs, .customRate = 0.3})));
        const QString language = TtsEngineFactory::normalizeYoudaoLanguage(u"zh"_qs);
        const QString voice = TtsEngineFactory::getWordsVoices(language).value(0);
        QVERIFY(TtsCacheManager::to()->isCached(TtsCacheManager::generateCacheKey(u"你好"_qs, language, voice, 0.0)));
    }

    // After a failed word-audio preload the second cloud server serves the
    // preloads for five minutes; then the word audio is asked again.
    void wordsFailureWindow_data()
    {
        // The window is 300,000 ms. At 299,000 ms words is still skipped; at 300,000 ms it is
        // asked first again, fails again, and the second cloud follows.
        QTest::addColumn<qint64>("laterMs");
        QTest::addColumn<QStringList>("secondAsks");
        QTest::addRow("at once") << 0ll << QStringList {u"fetchSecondCloud"_qs};
        QTest::addRow("4:59 later") << qint64(5 * 60'000 - 1000) << QStringList {u"fetchSecondCloud"_qs};
        QTest::addRow("5:00 later") << qint64(5 * 60'000) << QStringList {u"fetchWords"_qs, u"fetchSecondCloud"_qs};
    }
    void wordsFailureWindow()
    {
        QFETCH(qint64, laterMs);
        QFETCH(QStringList, secondAsks);
        Facade f;
        QDir(TtsCacheManager::directory()).removeRecursively();
        f.factory->setCurrentEngine(TtsEngineType::wordsTtsApi);
        // No download is set to bring a clip, so both are asked and the preload answers false. The
        // failure of words opens the window.
        QVERIFY(!QCoro::waitFor(f.tts->preloadAudio(u"привет"_qs)));
        QCOMPARE(f.engines.paths(), (QStringList {u"fetchWords"_qs, u"fetchSecondCloud"_qs}));
        // Only the downloads of the second preload should count below.
        f.engines.calls.clear();
        f.clock.advance(laterMs);
        QVERIFY(!QCoro::waitFor(f.tts->preloadAudio(u"пока"_qs)));
        QCOMPARE(f.engines.paths(), secondAsks);
    }

    // The preload side of the rule for speak: empty text answers false and starts no download.
    void emptyText()
    {
        Facade f;
        f.factory->setCurrentEngine(TtsEngineType::edgeTtsV2);
        QVERIFY(!QCoro::waitFor(f.tts->preloadAudio(QString())));
        QVERIFY(f.engines.calls.isEmpty());
    }
};

// What the settings pages bind to: the facade's values and their notices.
class TestSpeechFacadeSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void notifies()
    {
        Facade f;
        // The spies are attached after the fixture is built, so what its constructor sets is not
        // counted.
        QSignalSpy settings(f.tts, &HybridTtsService::settingsChanged);
        QSignalSpy engine(f.tts, &HybridTtsService::currentEngineChanged);
        QVERIFY(f.tts->setRate(0.25));
        // Read by property name, through the meta-object as a binding does, so a missing or
        // renamed property fails here.
        QCOMPARE(f.tts->property("rate").toDouble(), 0.25);
        f.tts->setVoice(u"Cherry"_qs);
        // One notice for the rate and one for the voice. It is checked before the engine changes,
        // which has its own signal.
        QCOMPARE(settings.count(), 2);
        f.tts->setEngineType(TtsEngineType::qwenTts);
        QCOMPARE(engine.count(), 1);
        QCOMPARE(f.tts->property("currentEngine").value<TtsEngineType>(), TtsEngineType::qwenTts);
    }

    // One dialog however often it is asked for; none when both packs are there.
    void promptsForVoicePacks_data()
    {
        // Lists the languages whose pack counts as installed. One missing pack is enough to bring
        // up the dialog.
        QTest::addColumn<QStringList>("ready");
        QTest::addColumn<bool>("shown");
        QTest::addRow("none ready") << QStringList() << true;
        QTest::addRow("Chinese missing") << QStringList {u"ru"_qs} << true;
        QTest::addRow("both ready") << QStringList {u"ru"_qs, u"zh"_qs} << false;
    }
    void promptsForVoicePacks()
    {
        QFETCH(QStringList, ready);
        QFETCH(bool, shown);
        // Declared before the Facade, so it would be destroyed after it; the reset at the end of
        // the test turns that order round.
        auto navigation = std::make_unique<NavigationFixture>();
        QVERIFY(navigation->startAt(u"/404"_qs));
        Facade f;
        SherpaOnnxTtsService *sherpa = SherpaOnnxTtsService::to();
        QVERIFY(QCoro::waitFor(sherpa->initFuture()).ok());
        // A marker file stands for an installed pack. Each is removed first, because one written
        // for an earlier row may still be on disk.
        for (const QString &key : {u"ru"_qs, u"zh"_qs}) {
            const QString marker = sherpa->modelDirectory(key) + u'/' + SherpaOnnxTtsService::markerName;
            QFile::remove(marker);
            if (ready.contains(key))
                writeFile(marker, "ok");
        }
        // Asked twice in a row with the first dialog still open, so a second dialog would show in
        // the count below.
        QCoro::waitFor(f.tts->promptSherpaDownloadIfNeeded());
        QCoro::waitFor(f.tts->promptSherpaDownloadIfNeeded());
        QCOMPARE(f.tts->isShowingSherpaDialog(), shown);
        // Retried while events run, as the dialog may not be on screen right after the call.
        QTRY_COMPARE(navigation->items(u"voicePackDialogTitle"_qs).size(), shown ? 1 : 0);
        Navigation::instance().back();
        // Closing the dialog has to clear the flag; if it stayed set, the facade would go on
        // reporting a dialog that is gone.
        QTRY_VERIFY(!f.tts->isShowingSherpaDialog());
        // The window goes before the services, as in the dialogs' own tests.
        navigation.reset();
        // Runs the deletions the window left to the event loop while the services in the Facade
        // are still there.
        TestSupport::flushDeferredDeletes();
    }
};

QY_REGISTER_TEST(TestSpeechFacadeSettings);
QY_REGISTER_TEST(TestSpeechPreload);
QY_REGISTER_TEST(TestSpeechFallbacks);
// The Q_OBJECT classes are defined in a .cpp file, so their generated moc code is included below,
// after the definitions it needs.
QY_REGISTER_TEST(TestSpeechFacade);
#include "tst_speech_facade.moc"
