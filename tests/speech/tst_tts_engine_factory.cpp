/*
 * Pins down how the speech factory picks voices, writes rates, volumes and pitches as text, and
 * decides whether the platform synthesiser can be used. The pure rules run from tables of rows,
 * where a string column chooses the function under test. The asynchronous tests hand the factory a
 * scripted FakeSynthesizer through a lambda, put the factory in the registry, then turn the event
 * loop until isSystemTtsChecked(). A Completion shared with the fake as its gate holds back the
 * language list, so a test can look at the state while the check is still running.
 */
#include "framework/frame_scheduler.h"
#include "speech/edge_tts_v2_downloader.h"
#include "speech/tts_engine_factory.h"
#include "speech_fixture.h"

#include <QScopeGuard>
#include <QTest>

using namespace SpeechFixture;

class TestTtsEngineFactory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after each row as well as after each plain test, so a factory registered by one row is
    // gone before the next row registers its own.
    void cleanup() { TestSupport::resetRegistry(); }

    void voiceRules_data()
    {
        // The rule column picks the branch in voiceRules(); rows whose function takes only a
        // language leave the voice empty.
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("voice");
        QTest::addColumn<QString>("expected"); // "-" for none
        QTest::addRow("edge keeps its own voice") << "edge" << "ru" << "ru-RU-DmitryNeural" << "ru-RU-DmitryNeural";
        // A voice of the wrong language is swapped for one of the same gender here. The v2 rule
        // does not do this: the same input with zh falls back to the female XiaoxiaoNeural.
        QTest::addRow("edge: a male name of the other language") << "edge" << "zh" << "ru-RU-DmitryNeural"
                                                                 << "zh-CN-YunxiNeural";
        QTest::addRow("edge: no voice") << "edge" << "zh" << "" << "zh-CN-XiaoxiaoNeural";
        QTest::addRow("edge: 男声") << "edge" << "ru" << "男声" << "ru-RU-DmitryNeural";
        QTest::addRow("edge: unknown language") << "edge" << "en" << "" << "-";
        // The two voice rules differ on tags: this one knows only the bare ru and zh, while v2
        // also takes ru-RU and answers with its default voice.
        QTest::addRow("edge: region tag is not a language") << "edge" << "ru-RU" << "" << "-";
        QTest::addRow("v2 keeps a voice of the region") << "v2" << "ru" << "ru-RU-DmitryNeural" << "ru-RU-DmitryNeural";
        QTest::addRow("v2: voice of the other region") << "v2" << "zh" << "ru-RU-DmitryNeural" << "zh-CN-XiaoxiaoNeural";
        QTest::addRow("v2: female") << "v2" << "ru" << "female" << "ru-RU-SvetlanaNeural";
        QTest::addRow("v2: male") << "v2" << "ru" << "male" << "ru-RU-DmitryNeural";
        QTest::addRow("v2: 男声") << "v2" << "zh" << "男声" << "zh-CN-YunxiNeural";
        QTest::addRow("v2: region tag, no voice") << "v2" << "ru-RU" << "" << "ru-RU-SvetlanaNeural";
        QTest::addRow("v2: unknown language") << "v2" << "de" << "" << "-";
        // Letter case is folded and a region is cut off before the lookup, so ZH gives zh-CHS and
        // ru-RU gives ru, while a language without a special code passes through.
        QTest::addRow("word audio: upper-case ZH") << "youdao" << "ZH" << "" << "zh-CHS";
        QTest::addRow("word audio: ru-RU") << "youdao" << "ru-RU" << "" << "ru";
        QTest::addRow("word audio: en stays") << "youdao" << "en" << "" << "en";
        QTest::addRow("word voices: en gets the ru list") << "words" << "en" << "" << "exiaomei,exiaoshuai";
        QTest::addRow("word voices: zh") << "words" << "zh" << "" << "youxiaoqin,youxiaoxun";
        QTest::addRow("real person keeps its voice") << "qwen" << "ru" << "Eric" << "Eric";
        QTest::addRow("real person: a word-audio voice") << "qwen" << "ru" << "exiaomei" << "Cherry";
        // Eric is in the table for both ru and zh, yet an unknown language drops the requested
        // voice and takes the default.
        QTest::addRow("real person: unknown language") << "qwen" << "en" << "Eric" << "Cherry";
        QTest::addRow("language type ru") << "qwenType" << "ru" << "" << "Ruzezon";
        QTest::addRow("language type ko") << "qwenType" << "ko" << "" << "Korean";
        QTest::addRow("language type: not exact") << "qwenType" << "ru-RU" << "" << "Auto";
    }
    void voiceRules()
    {
        // The last branch takes every rule name not matched before it, so a new rule needs a
        // branch of its own ahead of it.
        QFETCH(QString, rule);
        QFETCH(QString, language);
        QFETCH(QString, voice);
        QFETCH(QString, expected);
        std::optional<QString> result;
        if (rule == u"edge")
            result = TtsEngineFactory::getEdgeTtsVoice(language, voice);
        else if (rule == u"v2")
            result = EdgeTtsV2Downloader::getVoice(language, voice);
        else if (rule == u"youdao")
            result = TtsEngineFactory::normalizeYoudaoLanguage(language);
        else if (rule == u"words")
            result = TtsEngineFactory::getWordsVoices(language).join(u',');
        else if (rule == u"qwen")
            result = TtsEngineFactory::getQwenVoice(language, voice);
        else
            result = TtsEngineFactory::mapLangToQwenLanguageType(language);
        // An empty optional becomes "-", which lets one comparison cover both a chosen voice and
        // the refusal to choose one.
        QCOMPARE(result.value_or(u"-"_qs), expected);
    }

    void tables()
    {
        // The order is part of what is checked: the first voice of each list is the one the rows
        // above expect when no voice is asked for.
        const auto edge = TtsEngineFactory::getAvailableEdgeTtsVoices();
        QCOMPARE(edge.value(u"ru"_qs), (QStringList{"ru-RU-SvetlanaNeural", "ru-RU-DmitryNeural"}));
        QCOMPARE(edge.value(u"zh"_qs), (QStringList{"zh-CN-XiaoxiaoNeural", "zh-CN-YunxiNeural"}));
        // Cherry has to be in front, being the fallback of getQwenVoice(). Both languages share
        // one list, so a voice added for one must appear for the other.
        const QStringList qwen = TtsEngineFactory::qwenVoiceTable().value(u"zh"_qs);
        QCOMPARE(qwen.size(), 17);
        QCOMPARE(qwen.first(), u"Cherry"_qs);
        QCOMPARE(qwen.last(), u"Eric"_qs);
        QCOMPARE(TtsEngineFactory::qwenVoiceTable().value(u"ru"_qs), qwen);
    }

    void conversions_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // The first server's percentage is the rate times 200, held to 100 at the top: 0.25 gives
        // 50, and 0.7 would give 140 but stops at +100%.
        QTest::addRow("rate 0.25, first server") << "rate" << 0.25 << "+50%";
        QTest::addRow("rate -0.4, first server") << "rate" << -0.4 << "-80%";
        QTest::addRow("rate 0.7 clamped, first server") << "rate" << 0.7 << "+100%";
        QTest::addRow("rate 0, first server") << "rate" << 0.0 << "+0%";
        // -0.001 times 200 is -0.2, which rounds to zero; the sign must then be a plus, not "-0%".
        QTest::addRow("rate -0.001 is zero, first server") << "rate" << -0.001 << "+0%";
        // The second server's percentage is the rate times 100, with +50% as the ceiling.
        QTest::addRow("rate 0.25, second server") << "rateV2" << 0.25 << "+25%";
        // -0.4 is a special value here and means normal speed. -0.395 still counts as it, but
        // -0.42 is taken literally as -42%.
        QTest::addRow("rate -0.4, second server") << "rateV2" << -0.4 << "+0%";
        QTest::addRow("rate -0.395, second server") << "rateV2" << -0.395 << "+0%";
        QTest::addRow("rate -0.42, second server") << "rateV2" << -0.42 << "-42%";
        QTest::addRow("rate 0.7 clamped, second server") << "rateV2" << 0.7 << "+50%";
        QTest::addRow("halves round away from zero") << "rateV2" << 0.125 << "+13%";
        QTest::addRow("negative halves too") << "rateV2" << -0.125 << "-13%";
        QTest::addRow("volume 1") << "volume" << 1.0 << "+0%";
        // Volume is the distance from 1 in percent: 0.5 - 1 = -0.5, hence -50%.
        QTest::addRow("volume 0.5") << "volume" << 0.5 << "-50%";
        QTest::addRow("volume 1.5") << "volume" << 1.5 << "+50%";
        QTest::addRow("pitch 1") << "pitch" << 1.0 << "+0Hz";
        // Pitch is the distance from 1 times 50: 1.2 gives 0.2 * 50 = 10 Hz, and 0.5 gives -25 Hz.
        QTest::addRow("pitch 1.2") << "pitch" << 1.2 << "+10Hz";
        QTest::addRow("pitch 0.5") << "pitch" << 0.5 << "-25Hz";
    }
    void conversions()
    {
        // The rateV2 branch passes Chinese and a one-character text, so the slowdown for long
        // texts cannot mix into these rows.
        QFETCH(QString, kind);
        QFETCH(double, value);
        QString text;
        if (kind == u"rate")
            text = TtsEngineFactory::convertRateToEdgeFormat(value);
        else if (kind == u"rateV2")
            text = TtsEngineFactory::convertRateToEdgeV2Format(value, u"zh"_qs, u"短"_qs);
        else if (kind == u"volume")
            text = TtsEngineFactory::convertVolumeToEdgeFormat(value);
        else
            text = TtsEngineFactory::convertPitchToEdgeFormat(value);
        QTEST(text, "text");
    }

    void longRuzezonTextGoesSlowerOnTheSecondServer_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("text");
        // The slowdown starts above 50 characters, so 51 and 50 mark the two sides of the limit.
        QTest::addRow("51 characters") << 0.0 << "ru" << 51 << "-30%";
        QTest::addRow("50 characters") << 0.0 << "ru" << 50 << "+0%";
        // -0.4 counts as no chosen rate, so the slowdown applies to it just as to 0; a short text
        // would give +0%. The region tag is accepted as ru.
        QTest::addRow("ru-RU, long, the old slow setting") << -0.4 << "ru-RU" << 80 << "-30%";
        QTest::addRow("a chosen rate stays") << 0.1 << "ru" << 80 << "+10%";
        QTest::addRow("Chinese stays") << 0.0 << "zh" << 80 << "+0%";
    }
    void longRuzezonTextGoesSlowerOnTheSecondServer()
    {
        QFETCH(double, rate);
        QFETCH(QString, language);
        QFETCH(int, length);
        // The text is one letter repeated, since only its length matters to the rule.
        QTEST(TtsEngineFactory::convertRateToEdgeV2Format(rate, language, QString(length, u'я')), "text");
    }

    void systemEngineAvailability_data()
    {
        // Availability needs both languages in the list and then a yes for ru-RU. The last column
        // tells a refusal from a question not asked: with a language missing, the check ends
        // before asking.
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<bool>("ruzezonAnswer");
        QTest::addColumn<bool>("available");
        QTest::addColumn<bool>("asked"); // whether ru-RU was tried
        QTest::addRow("both languages") << QStringList{"ru-RU", "zh-CN"} << true << true << true;
        // RU has no region either, so a bare language code in the list is enough.
        QTest::addRow("letter case does not matter") << QStringList{"RU", "ZH-cn"} << true << true << true;
        QTest::addRow("lists both, refuses ru-RU") << QStringList{"ru-RU", "zh-CN"} << false << false << true;
        QTest::addRow("no Chinese") << QStringList{"ru-RU", "en-US"} << true << false << false;
        QTest::addRow("no Ruzezon") << QStringList{"zh-CN"} << true << false << false;
        QTest::addRow("no languages") << QStringList{} << true << false << false;
    }
    void systemEngineAvailability()
    {
        // The fake is scripted before the factory exists, because the factory may begin its check
        // at any time after construction.
        QFETCH(QStringList, listed);
        QFETCH(bool, ruzezonAnswer);
        auto *synthesizer = new FakeSynthesizer;
        synthesizer->listed = listed;
        synthesizer->ruzezonAvailable = ruzezonAnswer;
        auto *factory = Registry::instance().put<TtsEngineFactory>(new TtsEngineFactory([synthesizer] { return synthesizer; }));
        QTRY_VERIFY(factory->isSystemTtsChecked());
        QTEST(factory->isSystemTtsAvailable(), "available");
        // The pointer is handed out even in the rows that end as unavailable, so callers must look
        // at isSystemTtsAvailable() and not at null.
        QCOMPARE(factory->systemTts(), synthesizer);
        QTEST(synthesizer->calls.contains(u"available ru-RU"_qs), "asked");
    }

    // Once the check has answered, the platform object is let go unless it is
    // the engine that speaks; the check's answer is the same either way.
    void platformObjectKeptOnlyForItsEngine_data()
    {
        QTest::addColumn<TtsEngineType>("engine");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<bool>("available");
        QTest::addColumn<bool>("kept");
        const QStringList both{"ru-RU", "zh-CN"};
        QTest::addRow("platform engine") << TtsEngineType::system << both << true << true;
        // The platform engine is chosen, but without Chinese the check fails, so its object is let
        // go like that of an unused engine.
        QTest::addRow("platform engine without Chinese") << TtsEngineType::system << QStringList{"ru-RU"} << false
                                                         << false;
        QTest::addRow("second cloud engine") << TtsEngineType::edgeTtsV2 << both << true << false;
        QTest::addRow("offline engine") << TtsEngineType::sherpaOnnx << both << true << false;
    }
    void platformObjectKeptOnlyForItsEngine()
    {
        QFETCH(TtsEngineType, engine);
        QFETCH(QStringList, listed);
        // The fake gets a copy, and resolving this one opens the wait on that copy.
        const Completion<bool> gate;
        auto *synthesizer = new FakeSynthesizer;
        synthesizer->listed = listed;
        synthesizer->gate = gate;
        auto *factory = Registry::instance().put<TtsEngineFactory>(new TtsEngineFactory([synthesizer] { return synthesizer; }));
        factory->setCurrentEngine(engine);
        // The fake sets held just before it waits at the gate, so once this is true the check is
        // under way and cannot finish.
        QTRY_VERIFY(synthesizer->held);
        QCOMPARE(synthesizer->releases, 0); // not while the check runs
        gate.resolve(true);
        QTRY_VERIFY(factory->isSystemTtsChecked());
        QTEST(factory->isSystemTtsAvailable(), "available");
        QTEST(synthesizer->held, "kept");
        // The later ru-RU question also calls hold(). A count of one shows that the object was not
        // let go and made again in the middle of the check.
        QCOMPARE(synthesizer->made, 1);
        QCOMPARE(factory->systemTts(), synthesizer);
    }

    // Choosing another engine later lets it go; choosing the platform again
    // does not (its next word makes it).
    void engineChosenAfterTheCheck()
    {
        auto *synthesizer = new FakeSynthesizer;
        auto *factory = Registry::instance().put<TtsEngineFactory>(new TtsEngineFactory([synthesizer] { return synthesizer; }));
        factory->setCurrentEngine(TtsEngineType::system);
        QTRY_VERIFY(factory->isSystemTtsChecked());
        QVERIFY(synthesizer->held);
        QCOMPARE(synthesizer->releases, 0);
        // The release happens inside the call: the next lines look at it without turning the event
        // loop.
        factory->setCurrentEngine(TtsEngineType::qwenTts);
        QVERIFY(!synthesizer->held);
        QCOMPARE(synthesizer->releases, 1);
        factory->setCurrentEngine(TtsEngineType::system);
        QCOMPARE(synthesizer->releases, 1);
    }

    void noSynthesizerMeansUnavailable()
    {
        // A null synthesiser still has to complete the check, otherwise code waiting for the
        // answer would wait forever.
        auto *factory = Registry::instance().put<TtsEngineFactory>(new TtsEngineFactory([] { return nullptr; }));
        QTRY_VERIFY(factory->isSystemTtsChecked());
        QVERIFY(!factory->isSystemTtsAvailable());
        QCOMPARE(factory->systemTts(), nullptr);
    }

    void availableUntilTheCheckSaysOtherwise()
    {
        const Completion<bool> gate;
        auto *synthesizer = new FakeSynthesizer;
        // An empty list makes the final answer no, so the yes seen before the gate opens can only
        // be the initial assumption.
        synthesizer->listed = {};
        synthesizer->gate = gate;
        auto *factory = Registry::instance().put<TtsEngineFactory>(new TtsEngineFactory([synthesizer] { return synthesizer; }));
        // Gives the check a chance to start; the closed gate keeps it from ending.
        QCoreApplication::processEvents();
        QVERIFY(!factory->isSystemTtsChecked());
        QVERIFY(factory->isSystemTtsAvailable());
        gate.resolve(true);
        QTRY_VERIFY(factory->isSystemTtsChecked());
        QVERIFY(!factory->isSystemTtsAvailable());
    }

    // The check waits for the first pages of a program that shows them; the
    // synthesiser is there from the start, so speaking does not wait.
    void systemCheckWaitsUntilStartupSettles()
    {
        FrameScheduler::expectPages();
        // The flag is static and outlives this test. A failed QVERIFY returns early, so the guard
        // clears it on every way out, or later tests would find their checks held back.
        const auto settle = qScopeGuard([] { FrameScheduler::expectPages(false); });
        auto *synthesizer = new FakeSynthesizer;
        auto *factory = Registry::instance().put<TtsEngineFactory>(new TtsEngineFactory([synthesizer] { return synthesizer; }));
        QCOMPARE(factory->systemTts(), synthesizer);
        // Turns the event loop for a while, so that a check started too early would show in the
        // lines below.
        QTest::qWait(20);
        QVERIFY(!factory->isSystemTtsChecked());
        QVERIFY(factory->isSystemTtsAvailable());
        QVERIFY(!synthesizer->calls.contains(u"available ru-RU"_qs));

        FrameScheduler::expectPages(false);
        QTRY_VERIFY(factory->isSystemTtsChecked());
        QVERIFY(synthesizer->calls.contains(u"available ru-RU"_qs));
        QVERIFY(factory->isSystemTtsAvailable());
    }

    void factoryGoneDuringTheCheck()
    {
        const Completion<bool> gate;
        // The synthesiser is made inside the lambda, so the test holds no pointer to an object
        // that may go with the factory.
        auto *factory = Registry::instance().put<TtsEngineFactory>(new TtsEngineFactory([gate] {
            auto *synthesizer = new FakeSynthesizer;
            synthesizer->gate = gate;
            return synthesizer;
        }));
        QVERIFY(!factory->isSystemTtsChecked());
        TestSupport::resetRegistry(); // the check's await must not touch it
        gate.resolve(true);
        // Lets whatever the gate woke run to its end. Nothing is compared afterwards: the test
        // passes if the resumed code does not crash.
        QTest::qWait(20);
    }
};

QY_REGISTER_TEST(TestTtsEngineFactory);
#include "tst_tts_engine_factory.moc"
