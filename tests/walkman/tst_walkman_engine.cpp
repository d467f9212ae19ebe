/*
 * Checks what the walkman's local loop speaks and when, as a list of entries such as "1500 是", the
 * milliseconds since the start and the text. Settings are stored first, then the words are loaded,
 * then startAndMark begins playback and sets the zero of that list; f.step moves time on from
 * there. Further cases cover pausing, speech rates and the lookup of letter recordings.
 */
#include "walkman_fixture.h"

#include "modules/walkman/managers/walkman_letter_spelling.h"

using namespace WalkmanTesting;

// The local loop on virtual time: every clip lasts one second.
class TestWalkmanEngine : public QObject
{
    Q_OBJECT

    static Json fullWord() { return word("w0", "да", "是", "Да, это так.", "是的，就是这样。"); }

private Q_SLOTS:
    // The letter case puts an alphabet controller into the process-wide registry, so it is emptied
    // after each case.
    void cleanup() { TestSupport::resetRegistry(); }

    void theLoopKeepsItsTimeline_data()
    {
        QTest::addColumn<bool>("onlyPlayWord");
        QTest::addColumn<bool>("spell");
        // Each figure adds up the steps before it. Defaults: clip plus gap gives 1500, 3000 and
        // 4500, the translation ends at 5500, and 1000 and 300 more make 6800. Only the word: the
        // example ends at 2500, and 500, 1000 and 300 make 4300. Spelling: two clips of 300 ms
        // move the meaning from 1500 to 2100 and the rest by the same 600.
        QTest::addColumn<QStringList>("timeline");
        // Word, 500 ms, meaning, 500 ms, example, 500 ms, its translation, 1 s,
        // the next word 300 ms after the switch (the same word: the list holds one).
        QTest::addRow("defaults") << false << false
                                  << QStringList {u"0 да"_qs, u"1500 是"_qs, u"3000 Да, это так."_qs,
                                                  u"4500 是的，就是这样。"_qs, u"6800 да"_qs};
        // No Chinese at all: the example's translation is left out too (its
        // 500 ms still spent), then the interval.
        QTest::addRow("only the word") << true << false
                                       << QStringList {u"0 да"_qs, u"1500 Да, это так."_qs, u"4300 да"_qs};
        // The letters right after the gap, each clip 300 ms; the meaning at once.
        QTest::addRow("spelling") << false << true
                                  << QStringList {u"0 да"_qs, u"1500 clip audio/fayingtwo/Д.m4a"_qs,
                                                  u"1800 clip audio/fayingtwo/А.m4a"_qs, u"2100 是"_qs,
                                                  u"3600 Да, это так."_qs, u"5100 是的，就是这样。"_qs, u"7400 да"_qs};
    }
    void theLoopKeepsItsTimeline()
    {
        QFETCH(bool, onlyPlayWord);
        QFETCH(bool, spell);
        QFETCH(QStringList, timeline);
        Fixture f;
        WalkmanConfig config;
        config.onlyPlayWord = onlyPlayWord;
        config.spellLettersEnabled = spell;
        f.setConfig(config);
        f.loaded(Json::array({fullWord()}));
        f.startAndMark();
        QVERIFY(!f.controller->playsInSession());
        // The last entry names the time to run to: 6800 gives 6900, after the repeated word has
        // begun and before its meaning at 8300, so the whole list can be compared.
        f.step(timeline.last().section(u' ', 0, 0).toLongLong() + 100);
        QCOMPARE(f.timeline(), timeline);
    }

    void threePassesWithoutAutoNextStopOnTheWord()
    {
        Fixture f;
        WalkmanConfig config;
        config.repeatCount = 3;
        config.autoPlayNext = false;
        config.skipExamples = true;
        config.wordInterval = 0;
        f.setConfig(config);
        f.loaded(numberedWords(2));
        f.startAndMark();
        f.step(12'000);
        // The two left-out items still cost 500 ms each; no interval.
        QCOMPARE(f.timeline(), (QStringList {u"0 слово0"_qs, u"1500 词0"_qs, u"3500 слово0"_qs, u"5000 词0"_qs,
                                             u"7000 слово0"_qs, u"8500 词0"_qs}));
        // Each pass takes 3500 ms, so the third ends at 10,500 and the rest of the 12 seconds
        // shows that nothing follows.
        QVERIFY(!f.controller->isPlaying());
        QCOMPARE(f.controller->currentIndex(), 0);
        QCOMPARE(f.controller->currentRepeat(), 0);
    }

    void aLoneWordAtTwoPassesIsSpokenTwice()
    {
        Fixture f;
        WalkmanConfig config;
        config.repeatCount = 2;
        config.autoPlayNext = false;
        f.setConfig(config);
        f.loaded(Json::array({word("w0", "кот")}));
        f.startAndMark();
        // The three empty items cost 500 ms each, then the interval.
        f.step(8000);
        // The word ends at 1000, the empty items at 2500 and the default interval at 3500; no 300
        // ms are added, since the word does not change.
        QCOMPARE(f.timeline(), (QStringList {u"0 кот"_qs, u"3500 кот"_qs}));
    }

    void aWordWithoutLettersSpellsNothing()
    {
        Fixture f;
        WalkmanConfig config;
        config.spellLettersEnabled = true;
        config.skipExamples = true;
        f.setConfig(config);
        f.loaded(Json::array({word("w0", "CD-ROM", "光盘")}));
        f.startAndMark();
        f.step(3000);
        QCOMPARE(f.timeline(), (QStringList {u"0 CD-ROM"_qs, u"1500 光盘"_qs}));
    }

    void resumeAfterAPauseBetweenItemsSpeaks()
    {
        Fixture f;
        f.loaded(Json::array({fullWord()}));
        f.startAndMark();
        f.step(1200); // the word ended at 1000: the gap before the meaning
        f.controller->pausePlayback();
        QVERIFY(f.controller->isPaused());
        f.step(3000);
        QCOMPARE(f.timeline(), QStringList {u"0 да"_qs});
        // 300 ms of the gap were left at the pause. Resuming does not wait them out but speaks the
        // meaning at once, at 1200 + 3000 = 4200.
        f.controller->resumePlayback();
        f.step(10);
        QCOMPARE(f.timeline(), (QStringList {u"0 да"_qs, u"4200 是"_qs}));
        QVERIFY(f.controller->isPlaying());
    }

    void aPauseWhileSpeakingHoldsTheItem()
    {
        Fixture f;
        f.speech->clipMs = 0; // clips end when the test says
        f.loaded(Json::array({fullWord()}));
        f.startAndMark();
        f.controller->pausePlayback();
        f.step(2000);
        f.controller->resumePlayback();
        // The clip ends at 2000, and the 500 ms gap then puts the meaning at 2500. Events are
        // processed first so that the end is seen before time moves on.
        f.speech->finishClip();
        QCoreApplication::processEvents();
        f.step(600);
        QCOMPARE(f.timeline(), (QStringList {u"0 да"_qs, u"2500 是"_qs}));
        QVERIFY(f.speech->calls.contains(u"pause"_qs));
        QVERIFY(f.speech->calls.contains(u"resume"_qs));
    }

    void theSpeedGoesWithEveryItem()
    {
        Fixture f;
        WalkmanConfig config;
        config.playbackSpeed = 1.5;
        f.setConfig(config);
        f.loaded(Json::array({fullWord()}));
        f.startAndMark();
        QCOMPARE(f.speech->calls.last(), u"speak да ru 0.5"_qs);
        config.playbackSpeed = 0.75;
        f.controller->updateConfig(config);
        // By 1600 the meaning has begun, at 1500. A word restarted after 200 ms would have put it
        // at 1700, so the new rate reached the next item without a restart.
        f.step(1600);
        QCOMPARE(f.speech->calls.last(), u"speak 是 zh -0.25"_qs);
    }

    void lettersFindTheirRecordings_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("path");
        // Small letters use the capital's file, a letter without a person's recording falls back
        // to the machine one, and a letter outside the alphabet gives an empty path.
        QTest::addRow("capital Ё") << u"human"_qs << u"Ё"_qs << RuzezonLetters::humanPath(u"Ё"_qs);
        QTest::addRow("small ё") << u"human"_qs << u"ё"_qs << RuzezonLetters::humanPath(u"Ё"_qs);
        QTest::addRow("hard sign has no person's") << u"human"_qs << u"Ъ"_qs << RuzezonLetters::machinePath(u"Ъ"_qs);
        QTest::addRow("machine kind") << u"machine"_qs << u"д"_qs << RuzezonLetters::machinePath(u"Д"_qs);
        QTest::addRow("not a letter") << u"human"_qs << u"D"_qs << QString();
    }
    void lettersFindTheirRecordings()
    {
        QFETCH(QString, type);
        QFETCH(QString, letter);
        QFETCH(QString, path);
        FakeClock clock;
        auto log = std::make_shared<AlphabetFakes::Log>();
        AlphabetController *alphabet = Registry::instance().put<AlphabetController>(AlphabetFakes::controllerOver(log));
        alphabet->setPronunciationType(type);
        WalkmanLetterSpellingService spelling(std::make_shared<FakeQueueSpeech>());
        QVERIFY(spelling.ensureAlphabetResources());
        QCOMPARE(spelling.findLetterAudioAsset(letter), path);
        // Case is kept, while the comma, the space and the exclamation mark drop out, leaving
        // eight letters with single spaces between.
        QCOMPARE(WalkmanLetterSpellingService::buildRuzezonLetterSpelling(u"Ёж, привет!"_qs), u"Ё ж п р и в е т"_qs);
    }
};

QY_REGISTER_TEST(TestWalkmanEngine);
#include "tst_walkman_engine.moc"
