#include "fake_clock.h"
#include "patient_waits.h"
#include "private_audio_server.h"
#include "speech/asset_player.h"
#include "started_task.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QTest>

// The shipped clips' player over Qt Multimedia, on the letters' recordings:
// every clip that starts ends once, finished or stopped, and a start that
// cannot happen says why.
class TestAssetPlayer : public QObject
{
    Q_OBJECT

    using Started = std::shared_ptr<std::optional<Status>>;

    static bool settled(const Started &start)
    {
        return QTest::qWaitFor([&] { return start->has_value(); }, TestSupport::patienceMs);
    }

    TestSupport::PrivateAudioServer m_audio;
    std::unique_ptr<FakeClock> m_clock;

private Q_SLOTS:
    // Clips play in real time into a null sink.
    void initTestCase()
    {
        if (const QString why = m_audio.start(); !why.isEmpty())
            QSKIP(qPrintable(why));
    }
    // The player's start time-out waits on a clock that stands still.
    void init()
    {
        failOnAnyWarning();
        m_clock = std::make_unique<FakeClock>();
    }
    void cleanup() { m_clock.reset(); }

    // A short clip plays to its end; the next clip replaces the one playing.
    void playsToTheEnd()
    {
        MediaAssetPlayer player;
        QSignalSpy ended(&player, &AssetPlayer::ended);
        const Started first = TestSupport::started(player.play(u"audio/zimump3/А.mp3"_qs));
        QVERIFY(settled(first));
        QVERIFY2(first->value().ok(), qPrintable(first->value().error()));
        QCOMPARE(player.playing(), u"audio/zimump3/А.mp3"_qs);
        QTRY_COMPARE(ended.size(), 1);
        QCOMPARE(ended.at(0).at(0).toString(), u"audio/zimump3/А.mp3"_qs);
        QCOMPARE(ended.at(0).at(1).value<AssetEnd>(), AssetEnd::Finished);
        QVERIFY(player.playing().isEmpty());

        const Started second = TestSupport::started(player.play(u"audio/fayingtwo/E_diaeresis.m4a"_qs));
        QVERIFY(settled(second) && second->value().ok());
        const Started third = TestSupport::started(player.play(u"audio/zimump3/Ь.mp3"_qs));
        QVERIFY(settled(third) && third->value().ok());
        QCOMPARE(ended.size(), 2);
        QCOMPARE(ended.at(1).at(0).toString(), u"audio/fayingtwo/E_diaeresis.m4a"_qs);
        QCOMPARE(ended.at(1).at(1).value<AssetEnd>(), AssetEnd::Stopped);
        player.stop();
        player.stop();
        QCOMPARE(ended.size(), 3);
        QCOMPARE(ended.at(2).at(0).toString(), u"audio/zimump3/Ь.mp3"_qs);
        QCOMPARE(ended.at(2).at(1).value<AssetEnd>(), AssetEnd::Stopped);
    }

    // A missing clip fails at once; a start overtaken by a stop, or by the
    // player's end, fails instead of waiting.
    void startsThatFail()
    {
        auto player = std::make_unique<MediaAssetPlayer>();
        const Started missing = TestSupport::started(player->play(u"audio/zimump3/Q.mp3"_qs));
        QVERIFY(settled(missing));
        QVERIFY(!missing->value().ok());

        const Started stopped = TestSupport::started(player->play(u"audio/zimump3/Б.mp3"_qs));
        player->stop();
        QVERIFY(settled(stopped));
        QVERIFY(!stopped->value().ok());

        const Started gone = TestSupport::started(player->play(u"audio/zimump3/В.mp3"_qs));
        player.reset();
        QVERIFY(settled(gone));
        QVERIFY(!gone->value().ok());
    }
};


QY_REGISTER_TEST(TestAssetPlayer);
#include "tst_asset_player.moc"
