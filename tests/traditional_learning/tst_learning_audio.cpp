/*
 * Drives the audio service against a fake speech backend in virtual time. Every test function gets
 * a new clock, backend and service, calls the service or a preloader on top of it, steps time, and
 * compares what the backend recorded. No sound is played and no real delay is waited for, so the
 * expected lists depend only on the steps taken.
 */
#include "modules/traditional_learning/traditional_learning_audio_scheduling.h"
#include "test_support.h"
#include "traditional_learning_fixture.h"

using namespace TraditionalLearning;

// The mode's speech on its own: the repeat window, plays on demand and the
// preload of the following words.
class TestTraditionalLearningAudio : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeClock> m_clock;
    std::shared_ptr<FakeSpeech> m_speech;
    std::unique_ptr<TraditionalLearningAudioService> m_audio;

    // Moves in slices of 10 ms with a turn of the event loop after each, so a timer armed by
    // queued work starts near its proper time and not at the end of the whole step. A length that
    // is no multiple of 10 is rounded up.
    void step(qint64 ms)
    {
        for (qint64 done = 0; done < ms; done += 10) {
            m_clock->advance(10);
            QCoreApplication::processEvents();
        }
    }

private Q_SLOTS:
    void init()
    {
        // The clock comes first, so timers the service arms wait on it.
        m_clock = std::make_unique<FakeClock>(nextStart());
        m_speech = std::make_shared<FakeSpeech>();
        m_audio = std::make_unique<TraditionalLearningAudioService>(m_speech);
    }
    void cleanup()
    {
        // The service goes before the clock: a timer still waiting when the clock is destroyed
        // would move to the runner's clock, which passes every wait.
        m_audio.reset();
        m_clock.reset();
    }

    void repeatWindow_data()
    {
        QTest::addColumn<qint64>("gapMs");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<QStringList>("spoken");
        // The second request falls inside the repeat window and is dropped; at 350 ms it falls
        // outside and is spoken.
        QTest::addRow("100 ms") << qint64(100) << false << QStringList{"молоко"};
        QTest::addRow("350 ms") << qint64(350) << false << QStringList{"молоко", "молоко"};
        // A quick switch between them forgets the first play.
        QTest::addRow("100 ms, a cancel between") << qint64(100) << true << QStringList{"молоко", "молоко"};
    }
    void repeatWindow()
    {
        QFETCH(qint64, gapMs);
        QFETCH(bool, cancelled);
        QFETCH(QStringList, spoken);
        m_audio->autoPlayWord(QStringLiteral("молоко"), QStringLiteral("ru"));
        step(gapMs);
        if (cancelled)
            m_audio->cancelPending();
        m_audio->autoPlayWord(QStringLiteral("молоко"), QStringLiteral("ru"));
        // Gives a second play time to reach the backend, so its absence means it was dropped.
        step(100);
        QCOMPARE(m_speech->spoken(), spoken);
    }

    // A play that does not start leaves no play state; one that starts is
    // cleared after 3 s, unless a newer play took its place.
    void onDemand()
    {
        m_speech->speakStarts = false;
        m_audio->playWordAudio(QStringLiteral("хлеб"), QStringLiteral("ru"));
        step(50);
        QVERIFY(!m_audio->isPlayingAudio());
        QCOMPARE(m_audio->currentAudioText(), QString());
        m_speech->speakStarts = true;
        m_audio->playWordAudio(QStringLiteral("хлеб"), QStringLiteral("ru"));
        step(50);
        QCOMPARE(m_audio->currentAudioText(), QStringLiteral("хлеб"));
        step(2000);
        m_audio->playExampleAudio(QStringLiteral("Свежий хлеб"));
        // Counted from the second playWordAudio call, the example starts at 2050 ms and this step
        // ends at 3550 ms. The word's clearing at 3000 ms has passed, the example's at 5050 ms has
        // not, so the example's text must still be there.
        step(1500);
        QCOMPARE(m_audio->currentAudioText(), QStringLiteral("Свежий хлеб"));
        step(5000);
        QVERIFY(!m_audio->isPlayingAudio());
    }

    // A batch practised again: its first five words go at once, the rest of
    // its first twelve 100 ms later, at normal priority.
    void batchPreload_data()
    {
        QTest::addColumn<int>("words");
        QTest::addColumn<QStringList>("atOnce");
        QTest::addColumn<QStringList>("later");
        QTest::addRow("three") << 3 << QStringList{"batch 3/3"} << QStringList();
        QTest::addRow("five") << 5 << QStringList{"batch 5/5"} << QStringList();
        QTest::addRow("eight") << 8 << QStringList{"batch 5/5"} << QStringList{"list 3"};
        // Only the first twelve of the twenty count: five at once leave seven for later. With
        // eight words, three are left.
        QTest::addRow("twenty") << 20 << QStringList{"batch 5/5"} << QStringList{"list 7"};
        QTest::addRow("none") << 0 << QStringList() << QStringList();
    }
    void batchPreload()
    {
        QFETCH(int, words);
        QFETCH(QStringList, atOnce);
        QFETCH(QStringList, later);
        m_audio->startImmediatePreloading(LearningWordsResponse::fromJson(numberedWords(words)).words);
        // Compared before time moves: the first batch must go out within the call itself.
        QCOMPARE(m_speech->calls, atOnce);
        if (words > 0)
            QCOMPARE(m_speech->wordBatches.constLast().constFirst().value("text").toString(), QStringLiteral("слово0"));
        // 90 ms is still short of the 100 ms delay; the next 20 ms carry time past it.
        step(90);
        QCOMPARE(m_speech->calls, atOnce);
        step(20);
        QCOMPARE(m_speech->calls, atOnce + later);
    }

    // The words after the current one, at most two, one after the other.
    void nextTwo_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("preloaded");
        // Words are numbered from 0, so index 0 is followed by слово1 and слово2, while index 3 of
        // five leaves only слово4.
        QTest::addRow("first") << 0 << QStringList{"слово1", "слово2"};
        QTest::addRow("last but one") << 3 << QStringList{"слово4"};
        QTest::addRow("last") << 4 << QStringList();
    }
    void nextTwo()
    {
        QFETCH(int, index);
        QFETCH(QStringList, preloaded);
        TraditionalLearningAudioPreloader preloader(m_audio.get());
        const QList<LearningWordData> words = LearningWordsResponse::fromJson(numberedWords(5)).words;
        // The run carries generation 1 and the last function accepts 1, so this run never goes
        // stale.
        preloader.dynamicPreloadWords([words] { return words; }, index, [] { return false; }, 1,
                                      [](int g) { return g == 1; });
        step(50);
        QCOMPARE(m_speech->preloaded(), preloaded);
    }

    // A newer generation stops the run at its next word.
    void staleRunStops()
    {
        // Makes a preload last 100 ms, so the generation can change while the first is under way.
        m_speech->preloadMs = 100;
        TraditionalLearningAudioPreloader preloader(m_audio.get());
        const QList<LearningWordData> words = LearningWordsResponse::fromJson(numberedWords(5)).words;
        // The check reads this local by reference, so the run must be over before the function
        // returns.
        int latest = 1;
        preloader.dynamicPreloadWords([words] { return words; }, 0, [] { return false; }, 1,
                                      [&latest](int g) { return g == latest; });
        step(50);
        latest = 2;
        // The first preload ends at 100 ms, where generation 1 no longer equals 2. Time goes on to
        // 350 ms, long enough for a wrongly started слово2 to show up.
        step(300);
        QCOMPARE(m_speech->preloaded(), QStringList{"слово1"});
    }
};

// The class name is also the text QUEYAN_TEST_CLASS must hold to run this class alone.
QY_REGISTER_TEST(TestTraditionalLearningAudio);
#include "tst_learning_audio.moc"
