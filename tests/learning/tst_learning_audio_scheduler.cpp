#include "../speech_facade/fake_speech.h"
#include "domain/learning/learning_audio_scheduler.h"
#include "fake_clock.h"
#include "test_support.h"

#include <QCoroTask>
#include <QTest>

// When a learning mode's sounds happen: the delayed play and what drops it,
// the repeat window, and the preloads, which never hold up a session.
class TestLearningAudioScheduler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A waiting play stands unless something newer came in its time.
    void waitsAreDropped_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("stands");
        QTest::addRow("nothing") << QString() << true;
        QTest::addRow("a newer play") << u"newer"_qs << false;
        QTest::addRow("a cancel") << u"cancel"_qs << false;
        QTest::addRow("the page closing") << u"close"_qs << false;
    }
    void waitsAreDropped()
    {
        QFETCH(QString, meanwhile);
        FakeClock clock;
        LearningAudioScheduler audio(std::make_shared<FakeSpeech>());
        std::optional<bool> stood;
        [](LearningAudioScheduler &audio, std::optional<bool> &stood) -> QCoro::Task<> {
            stood = co_await audio.wait(250, audio.nextPlay());
        }(audio, stood);
        int steps = 0;
        audio.after(250, [&steps] { ++steps; });
        clock.advance(100);
        if (meanwhile == u"newer")
            audio.nextPlay();
        else if (meanwhile == u"cancel")
            audio.cancel();
        else if (meanwhile == u"close")
            audio.close();
        clock.advance(200);
        QTRY_VERIFY(stood.has_value());
        QTEST(*stood, "stands");
        // A newer play drops a waiting play, not a step.
        QCOMPARE(steps, meanwhile.isEmpty() || meanwhile == u"newer" ? 1 : 0);
    }

    void repeatWindow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("later");
        QTest::addColumn<bool>("repeats");
        QTest::addRow("same text at once") << u"дом"_qs << qint64(0) << true;
        QTest::addRow("same text just inside") << u"дом"_qs << qint64(499) << true;
        QTest::addRow("same text at the window") << u"дом"_qs << qint64(500) << false;
        QTest::addRow("another text") << u"кот"_qs << qint64(100) << false;
    }
    void repeatWindow()
    {
        QFETCH(QString, text);
        QFETCH(qint64, later);
        LearningAudioScheduler audio(std::make_shared<FakeSpeech>());
        QVERIFY(!audio.repeatsWithin(u"дом"_qs, 500, 1000));
        audio.notePlayed(u"дом"_qs, 1000);
        QTEST(audio.repeatsWithin(text, 500, 1000 + later), "repeats");
        QCOMPARE(audio.lastPlayedAt(), std::optional<qint64>(1000));
        audio.cancel();
        QVERIFY(!audio.repeatsWithin(u"дом"_qs, 500, 1000));
        // Forgetting the mark leaves a waiting play standing.
        const NewestWins::Ticket play = audio.nextPlay();
        audio.notePlayed(u"дом"_qs, 1000);
        audio.forgetPlayed();
        QVERIFY(!audio.repeatsWithin(u"дом"_qs, 500, 1000));
        QCOMPARE(audio.lastPlayedAt(), std::nullopt);
        QVERIFY(audio.isCurrent(play));
    }

    // The first clips go a few at once; one ahead never blocks, even when
    // the speech server never answers; nothing after the page closed.
    void preloads()
    {
        FakeClock clock;
        const auto speech = std::make_shared<FakeSpeech>();
        LearningAudioScheduler audio(speech);
        audio.preloadWindow({{u"a"_qs, u"ru"_qs}, {u"b"_qs, u"zh"_qs}, {u"c"_qs, u"ru"_qs}}, 2, 1);
        QCOMPARE(speech->calls, QStringList{u"batch 2/1"_qs});
        QCOMPARE(speech->wordBatches.constFirst().constLast().value(u"language"_qs).toString(), u"zh"_qs);

        speech->preloadsHang = true;
        std::optional<bool> heard;
        audio.preloadAhead({u"d"_qs, u"ru"_qs}, [&heard](bool cached) { heard = cached; });
        QCOMPARE(speech->calls.constLast(), u"preload d ru"_qs);
        QVERIFY(!heard);
        speech->release();
        QTRY_COMPARE(heard, std::optional<bool>(false));

        audio.close();
        audio.preloadWindow({{u"e"_qs, u"ru"_qs}}, 1, 1);
        audio.preloadAhead({u"f"_qs, u"ru"_qs});
        QCOMPARE(speech->calls.size(), 2);
    }

    // Clips in order go one at a time, each when the one before answered,
    // the empty one passed over, each answer heard; a close or the scheduler
    // going stops the rest, the clip on its way left to finish.
    void preloadsInOrder_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QList<qint64>>("at");
        QTest::addColumn<QStringList>("heard");
        const QStringList all{u"preload a ru"_qs, u"preload b zh"_qs, u"preload d ru"_qs};
        const QStringList answers{u"a cached"_qs, u"b missing"_qs, u"d cached"_qs};
        QTest::addRow("nothing") << QString() << all << QList<qint64>{0, 100, 200} << answers;
        QTest::addRow("the page closing") << u"close"_qs << all.mid(0, 2) << QList<qint64>{0, 100} << answers.mid(0, 2);
        QTest::addRow("the scheduler gone") << u"gone"_qs << all.mid(0, 2) << QList<qint64>{0, 100} << answers.mid(0, 2);
    }
    void preloadsInOrder()
    {
        QFETCH(QString, meanwhile);
        FakeClock clock(0);
        const auto speech = std::make_shared<FakeSpeech>();
        speech->preloadMs = 100;
        speech->failing = {u"b"_qs};
        auto audio = std::make_unique<LearningAudioScheduler>(speech);
        QStringList heard;
        const auto pass = [&clock](qint64 ms) {
            for (qint64 done = 0; done < ms; done += 10) {
                clock.advance(10);
                QCoreApplication::processEvents();
            }
        };
        audio->preloadInOrder({{u"a"_qs, u"ru"_qs}, {u"b"_qs, u"zh"_qs}, {QString(), u"ru"_qs}, {u"d"_qs, u"ru"_qs}},
                              [&heard](const LearningClip &clip, bool cached) {
                                  heard.append(clip.text + (cached ? u" cached"_qs : u" missing"_qs));
                              });
        pass(150);
        if (meanwhile == u"close")
            audio->close();
        else if (meanwhile == u"gone")
            audio.reset();
        pass(300);
        QTEST(speech->calls, "asked");
        QTEST(speech->times, "at");
        QTEST(heard, "heard");
    }

    // The mode plays by itself only when the speech service does.
    void autoPlay()
    {
        const auto speech = std::make_shared<FakeSpeech>();
        LearningAudioScheduler audio(speech);
        QVERIFY(audio.autoPlayOn());
        const StoredValue<bool> mute{"someMute", false};
        QVERIFY(audio.autoPlayOn(&mute)); // no store: nothing muted
        speech->autoPlayOn = false;
        QVERIFY(!audio.autoPlayOn());
    }
};

QY_REGISTER_TEST(TestLearningAudioScheduler);
#include "tst_learning_audio_scheduler.moc"
