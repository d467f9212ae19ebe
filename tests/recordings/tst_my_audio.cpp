/*
 * Drives MyAudioController, and at the end its page, against a Session whose fake server holds the
 * recordings. A test fills the server first and then calls openController(), which waits for the
 * first load; after that it acts on records looked up by id and compares the controller's list and
 * playing mark, the player's state and the toasts. The player is registered anew before each test
 * and removed after it, together with the controller, so no playback state passes from one test to
 * the next.
 */
#include "../speech/speech_fixture.h"
#include "modules/account/my_audio_controller.h"
#include "navigation_fixture.h"
#include "recordings_fixture.h"
#include "speech/tts_audio_player.h"

#include <QTest>

using namespace Recordings;

namespace {
using SpeechFixture::toneWav;
} // namespace

// The page of the user's own recordings over the fake server: the user's
// own name on each, one playing at a time, deletion, and the page itself.
class TestMyAudio : public QObject
{
    Q_OBJECT

    SpeechFixture::PrivateAudioServer m_audio;
    // Set once, from whether the audio server started without an error text. The tests that need
    // real playback skip themselves when it is false.
    bool m_hasSound = false;

    // The controller as its route makes it, once the list is loaded.
    static MyAudioController *openController(Session &s)
    {
        // The registry keeps the controller until cleanup(), which runs after the test's Session
        // is gone. The pointer is therefore good for the whole test function.
        auto *controller = Registry::instance().put<MyAudioController>(new MyAudioController(s.fake.http.get()));
        if (!QTest::qWaitFor([controller] { return !controller->isLoading(); }, TestSupport::patienceMs))
            qWarning() << "the list did not load";
        return controller;
    }
    // An unknown id gives a default record, whose own id is unset, so a wrong lookup shows up in
    // the checks that follow and not as a crash here.
    static WordPronunciationModel recordOf(MyAudioController *controller, qint64 id)
    {
        for (const WordPronunciationModel &record : controller->pronunciationList())
            if (record.id == id)
                return record;
        return {};
    }
    // "u-1" has to equal the userId of learner(), because the list endpoint sends just the
    // recordings whose user matches the request's header. The stored duration stays 1 whatever the
    // tone's length.
    qint64 addOwn(Session &s, int toneMs, const QString &word = QStringLiteral("книга"))
    {
        return s.recordings.add({.wordId = wordId, .userId = u"u-1"_qs, .duration = 1, .wordText = word},
                                toneWav(toneMs), "audio/wav");
    }

private Q_SLOTS:
    void initTestCase() { m_hasSound = m_audio.start().isEmpty(); }
    void init() { Registry::instance().put<TtsAudioPlayer>(new TtsAudioPlayer); }
    void cleanup()
    {
        Registry::instance().remove<MyAudioController>({}, true);
        Registry::instance().remove<TtsAudioPlayer>({}, true);
        TestSupport::flushDeferredDeletes();
    }

    // Each recording shows the signed-in user: the nickname, else the
    // e-mail, unless the recording came with a nickname of its own.
    void ownNames_data()
    {
        QTest::addColumn<QString>("nickname"); // the user's
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("sentName"); // the recording's
        QTest::addColumn<QString>("shown");
        // Together the rows fix the order: the user's nickname, then the recording's own, then the
        // user's e-mail. The third row is the telling one, as an e-mail is there and still loses
        // to "旧昵称".
        QTest::addRow("nickname") << "学习者" << "learner@queyan.example" << "旧昵称" << "学习者";
        QTest::addRow("no nickname: e-mail") << "" << "learner@queyan.example" << "" << "learner@queyan.example";
        QTest::addRow("no nickname, named recording") << "" << "learner@queyan.example" << "旧昵称" << "旧昵称";
        QTest::addRow("neither") << "" << "" << "旧昵称" << "旧昵称";
    }
    void ownNames()
    {
        QFETCH(QString, nickname);
        QFETCH(QString, email);
        QFETCH(QString, sentName);
        QFETCH(QString, shown);
        Session s;
        UserInfoBean user = learner();
        // An empty column stands for a field the user lacks, so it becomes nullopt and not an
        // empty string.
        user.nickname = nickname.isEmpty() ? std::nullopt : std::optional<QString>(nickname);
        user.email = email.isEmpty() ? std::nullopt : std::optional<QString>(email);
        // Replaces the learner that Session signed in, and has to happen before the list is
        // loaded. The userId is kept, so the server still finds the user's recordings.
        UserManager::instance()->updateLoginUserInfo(user);
        // The old avatar is there to be overridden: the user's current one is expected below. The
        // second recording belongs to "u-9" and must not reach the list, hence the count of 1.
        s.recordings.add({.wordId = wordId, .userId = u"u-1"_qs, .nickname = sentName, .avatar = u"/old.png"_qs}, "clip");
        s.recordings.add({.wordId = wordId, .userId = u"u-9"_qs, .nickname = u"别人"_qs}, "clip");
        MyAudioController *controller = openController(s);
        QCOMPARE(controller->pronunciationList().size(), 1);
        const WordPronunciationModel record = controller->pronunciationList().first();
        QCOMPARE(record.displayName(), shown);
        QCOMPARE(record.userAvatar, std::optional<QString>(u"/static/avatar/u-1.png"_qs));
        QCOMPARE(record.isMine, std::optional<bool>(true));
    }

    // What is no list leaves the page empty.
    void emptyAnswers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addRow("2000 without a list") << QByteArray(R"({"success":true,"message":"ok","code":2000,"data":null})")
                                             << 200;
        // Refused in the envelope while the HTTP status is 200, so the status alone does not tell.
        QTest::addRow("signed out") << QByteArray(R"({"success":false,"message":"未登录","code":2004})") << 200;
        QTest::addRow("HTTP 500") << QByteArray(R"({"message":"内部错误"})") << 500;
    }
    void emptyAnswers()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        Session s;
        // The server does hold a recording, so an empty list can come only from the replaced
        // answer, and the reload at the end has something to find.
        addOwn(s, 200);
        s.recordings.replaceAnswer(FakeRecordingsServer::listPath, FakeHttpServer::Reply::json(body, status));
        MyAudioController *controller = openController(s);
        QVERIFY(controller->pronunciationList().isEmpty());
        s.recordings.restoreAnswer(FakeRecordingsServer::listPath);
        finished(started(controller->loadPronunciations()));
        QCOMPARE(controller->pronunciationList().size(), 1);
    }

    // A then B stops A; A again while it plays stops it; A ending by
    // itself clears its mark.
    void oneAtATime()
    {
        if (!m_hasSound)
            QSKIP("no sound output");
        Session s;
        // Four seconds keep a clip sounding while its checks run; the 300 ms one is short enough
        // to run out within the last wait.
        const qint64 a = addOwn(s, 4000);
        const qint64 b = addOwn(s, 4000);
        const qint64 shortOne = addOwn(s, 300);
        MyAudioController *controller = openController(s);
        TtsAudioPlayer *player = TtsAudioPlayer::to();

        finished(started(controller->playPronunciation(recordOf(controller, a))));
        QCOMPARE(controller->playingId(), std::optional<qint64>(a));
        QTRY_VERIFY(player->isPlaying());
        finished(started(controller->playPronunciation(recordOf(controller, b))));
        QCOMPARE(controller->playingId(), std::optional<qint64>(b));
        QTRY_VERIFY(player->isPlaying());

        finished(started(controller->playPronunciation(recordOf(controller, a))));
        QCOMPARE(controller->playingId(), std::optional<qint64>(a));
        QTRY_VERIFY(player->isPlaying());
        // The same record a second time acts as a stop, so both the mark and the sound must be
        // gone once the task ends.
        finished(started(controller->playPronunciation(recordOf(controller, a))));
        QCOMPARE(controller->playingId(), std::nullopt);
        QVERIFY(!player->isPlaying());

        finished(started(controller->playPronunciation(recordOf(controller, shortOne))));
        QCOMPARE(controller->playingId(), std::optional<qint64>(shortOne));
        // No call is made here: the mark has to clear because playback ended, so it is polled for.
        QTRY_COMPARE_WITH_TIMEOUT(controller->playingId(), std::nullopt, TestSupport::patienceMs);
    }

    // Deleting the playing recording stops it; a refusal keeps the list.
    void deletion()
    {
        if (!m_hasSound)
            QSKIP("no sound output");
        Session s;
        const qint64 kept = addOwn(s, 4000);
        const qint64 playing = addOwn(s, 4000);
        MyAudioController *controller = openController(s);
        finished(started(controller->playPronunciation(recordOf(controller, playing))));
        QTRY_VERIFY(TtsAudioPlayer::to()->isPlaying());

        // Replaces the answer for deletion alone; the server's list is untouched. The wording
        // differs from the fake's own refusal, so the toast checked below must come from this
        // body.
        s.recordings.replaceAnswer(FakeRecordingsServer::deletePath, FakeHttpServer::Reply::json(
            R"({"success":false,"message":"无权删除","code":4003})"));
        // Created before the first deletion, so that it catches the refusal as well as the
        // success.
        ToastLog toasts;
        finished(started(controller->deletePronunciation(recordOf(controller, kept))));
        QCOMPARE(controller->pronunciationList().size(), 2);
        s.recordings.restoreAnswer(FakeRecordingsServer::deletePath);

        finished(started(controller->deletePronunciation(recordOf(controller, playing))));
        QCOMPARE(toasts.messages(), (QStringList{u"无权删除"_qs, u"删除成功"_qs}));
        QCOMPARE(controller->pronunciationList().size(), 1);
        QCOMPARE(controller->pronunciationList().first().id, std::optional<qint64>(kept));
        QCOMPARE(controller->playingId(), std::nullopt);
        QVERIFY(!TtsAudioPlayer::to()->isPlaying());

        // A record without an id gets a message of its own.
        finished(started(controller->deletePronunciation(WordPronunciationModel())));
        QCOMPARE(toasts.messages().last(), u"无法删除：发音ID为空"_qs);
    }

    // On the page: a recording without its word shows the word's id, and
    // neither its card nor "查看详情" leads anywhere.
    void recordingWithoutWord()
    {
        Session s;
        // Without wordText the server leaves that key out of the record, which is the case the
        // page has to cope with.
        s.recordings.add({.wordId = u"w-77"_qs, .userId = u"u-1"_qs}, "clip");
        Registry::instance().put<MyAudioController>(new MyAudioController(s.fake.http.get()));
        // Declared after the Session, so the page is torn down while the server and the sign-in
        // still exist.
        NavigationFixture root;
        QVERIFY(root.startAt(QStringLiteral("/my-audio")));
        QTRY_VERIFY(root.item(u"myAudioWord"_qs) != nullptr);
        QCOMPARE(root.item(u"myAudioWord"_qs)->property("text").toString(), u"单词ID: w-77"_qs);
        QCOMPARE(root.item(u"myAudioName"_qs)->property("text").toString(), u"学习者"_qs);
        root.click(root.item(u"myAudioCardTap"_qs));
        root.click(root.item(u"myAudioMenuButton"_qs));
        QTRY_VERIFY(root.item(u"myAudioDetail"_qs) != nullptr && root.item(u"myAudioDetail"_qs)->isVisible());
        root.click(root.item(u"myAudioDetail"_qs));
        QVERIFY(NavigationFixture::settle());
        // Checked after both clicks, so one comparison covers the card and the menu entry. The
        // popup count shows that the menu has closed too.
        QCOMPARE(Navigation::instance().currentRoute(), u"/my-audio"_qs);
        QCOMPARE(Navigation::instance().popupCount(), 0);
    }
};

QY_REGISTER_TEST(TestMyAudio);
#include "tst_my_audio.moc"
