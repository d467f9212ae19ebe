/*
 * Drives the pronunciation controller through loading, recording, uploading, playing and deleting,
 * and checks the requests, messages and state that follow. Each test builds its own Session, which
 * holds the fake server, microphone permission, recorder and clock next to the controller, so a
 * test can script a failure first and then make the call. The controller's calls run
 * asynchronously: most tests wait for each one to finish before they look at results, and a test
 * of overlapping calls keeps one unfinished on purpose. Recording time moves only when a test
 * advances the clock, while answers to requests arrive in real time and are waited for or polled.
 * Most tests load a word first, because recording belongs to the word shown.
 */
#include "../speech/speech_fixture.h"
#include "json_rows.h"
#include "recordings_fixture.h"
#include "domain/recordings/recording_playback.h"
#include "speech/tts_audio_player.h"

#include <QTest>

using namespace Recordings;

namespace {
using SpeechFixture::toneWav;
} // namespace

// The controller over a fake server that keeps recordings, a scripted
// microphone and its permission, on virtual time.
class TestPronunciationController : public QObject
{
    Q_OBJECT

    SpeechFixture::PrivateAudioServer m_audio;

private Q_SLOTS:
    // Qt Test runs none of the class's test functions once this one has skipped, so a machine
    // without a sound server reports a skip, not failures.
    void initTestCase()
    {
        // Playing a recording needs a sound output; without one the player's clips cannot be heard to the end.
        if (const QString why = m_audio.start(); !why.isEmpty())
            QSKIP(qPrintable(why));
    }
    void init()
    {
        // Runs before every data row as well as every plain test. Several tests expect no
        // recording file to be left at their end, so files from an earlier run must be gone before
        // they start.
        QDir(Paths::tempDirectory()).removeRecursively();
        // A new player for each test keeps a clip started by one test from showing up as playing
        // in the next. It has to be registered before the test body runs, because the playback
        // tests fetch it with TtsAudioPlayer::to().
        Registry::instance().put<TtsAudioPlayer>(new TtsAudioPlayer);
    }
    void cleanup()
    {
        // Qt Test calls this even after a failed test, so the next init() never registers its
        // player on top of an old one.
        Registry::instance().remove<TtsAudioPlayer>({}, true);
        TestSupport::flushDeferredDeletes();
    }

    // A word whose two lists were loaded is not asked again; a failed list,
    // a signed-out user or a word in between makes the next visit ask again.
    void skipReload_data()
    {
        // The last two columns count the requests for everybody's list and for the user's own list
        // over all visits. Two visits to a loaded word give 1 and 1, as the second asks nothing.
        // When everybody's list fails, both lists are asked again, the own one too although it was
        // answered, hence 2 and 2.
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<int>("failingStatus");
        QTest::addColumn<QStringList>("visits");
        QTest::addColumn<int>("wordQueries");
        QTest::addColumn<int>("myQueries");
        const QStringList twice{wordId, wordId};
        QTest::addRow("loaded") << true << 0 << twice << 1 << 1;
        QTest::addRow("everybody's list failed") << true << 500 << twice << 2 << 2;
        QTest::addRow("signed out") << false << 0 << twice << 2 << 0;
        // Only the latest word is remembered as loaded: going back to the first word after another
        // one is a third full load, so three visits make three requests for each list.
        QTest::addRow("another word between") << true << 0 << QStringList{wordId, otherWordId, wordId} << 3 << 3;
        QTest::addRow("empty word") << true << 0 << QStringList{QString(), QString()} << 0 << 0;
        QTest::addRow("word of another form") << true << 0 << QStringList{u"w-2"_qs, u"w-2"_qs} << 1 << 1;
    }
    void skipReload()
    {
        QFETCH(bool, signedIn);
        QFETCH(int, failingStatus);
        QFETCH(QStringList, visits);
        Session s(signedIn);
        s.addRecording(wordId);
        // A status of 0 means that the server's normal answer stays in place.
        if (failingStatus)
            s.recordings.replaceAnswer(FakeRecordingsServer::wordPath,
                                  FakeHttpServer::Reply::json(R"({"success":false,"message":"忙","code":5000})",
                                                              failingStatus));
        // Each visit ends before the next begins, so a skipped request can only come from lists
        // already loaded, not from joining a load still under way.
        for (const QString &word : visits)
            finished(started(s.controller->initWordPronunciations(word)));
        QTEST(s.requestsTo(FakeRecordingsServer::wordPath), "wordQueries");
        QTEST(s.requestsTo(FakeRecordingsServer::myPath), "myQueries");
        QVERIFY(!s.controller->isLoadingLists());
    }

    // The second word's lists fail while the first word's are loaded: the
    // second word is asked again on its next visit, not taken as loaded.
    void loadedFlagsBelongToTheirWord()
    {
        Session s;
        finished(started(s.controller->initWordPronunciations(wordId)));
        s.recordings.replaceAnswer(FakeRecordingsServer::wordPath,
                              FakeHttpServer::Reply::json(R"({"code":5000,"message":"忙"})", 500));
        finished(started(s.controller->initWordPronunciations(otherWordId)));
        finished(started(s.controller->initWordPronunciations(otherWordId)));
        // One request for the first word and two for the second. If the first word's success were
        // carried over to the second, the last visit would be skipped and the count would be 2.
        QCOMPARE(s.requestsTo(FakeRecordingsServer::wordPath), 3);
    }

    // The lists of a word that another tab took over before they came are dropped.
    void lateAnswerOfAnotherWord()
    {
        Session s;
        // The first word's list comes last.
        s.fake.server.setResponder(FakeRecordingsServer::wordPath, [](const FakeHttpServer::Request &request) {
            // The answer is chosen by looking for the first word's id anywhere in the request
            // body, so the two ids must not contain one another.
            const bool first = request.body.contains(wordId.toUtf8());
            FakeHttpServer::Reply reply = FakeHttpServer::Reply::json(
                first ? R"({"code":2000,"data":[{"id":1,"nickname":"先来","audioUrl":"/a"}]})"
                      : R"({"code":2000,"data":[{"id":2,"nickname":"后到","audioUrl":"/b"}]})");
            // The delay makes the first word's answer arrive well after the second word's,
            // although it was asked for earlier.
            reply.delayMs = first ? 600 : 0;
            return reply;
        });
        // Left unfinished on purpose, so that the second word takes over while this request is
        // open. It is waited for further down, before the checks; otherwise they could pass merely
        // because the late answer had not come yet.
        auto first = started(s.controller->initWordPronunciations(wordId));
        finished(started(s.controller->initWordPronunciations(otherWordId)));
        finished(first);
        QCOMPARE(s.controller->allPronunciationList().size(), 1);
        QCOMPARE(s.controller->allPronunciationList().first().displayName(), u"后到"_qs);
        QCOMPARE(s.controller->currentWordId(), std::optional<QString>(otherWordId));
    }

    // Everybody's list names the user's own records after the user where
    // the server sent no names; the own list marks every record as the user's.
    void ownRecordsNamedAfterTheUser()
    {
        Session s;
        // The user's own record goes in first and without a nickname, then somebody else's. The
        // list comes back with the later one in front, which is why the user's is checked at index
        // 1 and the other at index 0.
        s.recordings.add({.wordId = wordId, .userId = u"u-1"_qs, .nickname = QString()}, "clip");
        s.addRecording(wordId);
        // This answer carries neither a name nor a mark of ownership, so both values checked on
        // the own list below must have been filled in on the client's side.
        s.recordings.replaceAnswer(FakeRecordingsServer::myPath,
                              FakeHttpServer::Reply::json(
                                  R"({"code":2000,"data":[{"id":1,"wordId":"x","userId":"u-1","audioUrl":"/a"}]})"));
        finished(started(s.controller->initWordPronunciations(wordId)));
        const QList<WordPronunciationModel> all = s.controller->allPronunciationList();
        QCOMPARE(all.size(), 2);
        QCOMPARE(all.at(1).displayName(), u"学习者"_qs);
        QCOMPARE(all.at(1).userAvatar, std::optional<QString>(u"/static/avatar/u-1.png"_qs));
        QCOMPARE(all.at(1).isMine, std::optional<bool>(true)); // as the server sent it
        QCOMPARE(all.at(0).displayName(), u"别人"_qs);
        const QList<WordPronunciationModel> mine = s.controller->myPronunciationList();
        QCOMPARE(mine.size(), 1);
        QCOMPARE(mine.first().isMine, std::optional<bool>(true));
        QCOMPARE(mine.first().userName, std::optional<QString>(u"学习者"_qs));
    }

    // Without a sign-in the word's lists can still be opened and the tab switched, but the own
    // list is never asked for and uploading is refused with a message.
    void signedOut()
    {
        Session s(false);
        ToastLog toasts;
        finished(started(s.controller->initWordPronunciations(wordId)));
        s.controller->switchTab(1);
        QCOMPARE(s.controller->currentTab(), 1);
        // Checking that something does not happen needs some real time: a request wrongly sent by
        // the tab switch gets 50 ms to reach the server before the count is taken.
        QTest::qWait(50);
        QCOMPARE(s.requestsTo(FakeRecordingsServer::myPath), 0);
        QVERIFY(s.controller->myPronunciationList().isEmpty());
        QVERIFY(!finished(started(s.controller->uploadPronunciation())));
        // The whole list of messages is compared, so this also shows that loading the word and
        // switching tabs stayed silent; only the upload attempt asks for a sign-in.
        QCOMPARE(toasts.messages(), QStringList{u"请先登录"_qs});

        // Signing in loads the user's own list of the word shown.
        s.addRecording(wordId, u"u-1"_qs, u"学习者"_qs);
        // The recording has to be on the server before this, because the sign-in itself sets off
        // the load. No call is made that could be waited for, so the list is polled.
        s.signIn(true);
        QTRY_COMPARE(s.controller->myPronunciationList().size(), 1);
    }

    // The first column is the state as read, the second the answer to asking for permission. Only
    // a plain denial leads to asking, so requests is 1 in just those rows. In the refused rows
    // that must not ask, the answer is set to granted, so asking needlessly would also turn the
    // result to ready. The settings are opened whenever the permission is permanently denied,
    // whether that was read at once or came as the answer.
    void permission_data()
    {
        using State = MicrophonePermission::State;
        QTest::addColumn<Result<State>>("state");
        QTest::addColumn<Result<State>>("requested");
        QTest::addColumn<bool>("ready");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("settings");
        const Result<State> granted = State::granted;
        const Result<State> denied = State::denied;
        const Result<State> never = State::permanentlyDenied;
        const Result<State> other = State::other;
        const Result<State> broken = Result<State>::failure(u"no backend"_qs);
        QTest::addRow("granted") << granted << granted << true << QString() << 0 << 0;
        QTest::addRow("permanently denied") << never << granted << false << u"请在设置中开启麦克风权限"_qs << 0 << 1;
        QTest::addRow("denied, then granted") << denied << granted << true << QString() << 1 << 0;
        QTest::addRow("denied, then for good") << denied << never << false << u"请在设置中开启麦克风权限"_qs << 1 << 1;
        QTest::addRow("no microphone: denied twice") << denied << denied << false << u"未检测到麦克风，无法录音"_qs << 1 << 0;
        QTest::addRow("denied, then another state") << denied << other << false << u"需要麦克风权限才能录音"_qs << 1 << 0;
        QTest::addRow("asking fails") << denied << broken << false << u"请求麦克风权限失败，请重试"_qs << 1 << 0;
        QTest::addRow("state unreadable") << broken << granted << false << u"请重新构建应用以启用录音功能"_qs << 0 << 0;
        QTest::addRow("another state") << other << granted << false << u"需要麦克风权限才能录音"_qs << 0 << 0;
    }
    void permission()
    {
        using State = MicrophonePermission::State;
        QFETCH(Result<State>, state);
        QFETCH(Result<State>, requested);
        QFETCH(QString, toast);
        Session s;
        s.permission.state = state;
        s.permission.requested = requested;
        // A word must be set first, or the upload would be turned down for the missing word before
        // the permission is looked at.
        finished(started(s.controller->initWordPronunciations(wordId)));
        ToastLog toasts;
        QTEST(finished(started(s.controller->uploadPronunciation())), "ready");
        QCOMPARE(toasts.messages(), toast.isEmpty() ? QStringList() : QStringList{toast});
        QTEST(s.permission.requests, "requests");
        QTEST(s.permission.settingsOpened, "settings");
    }

    // No word is loaded here, so the upload stops at the missing word id although the user is
    // signed in.
    void noWordNoRecording()
    {
        Session s;
        ToastLog toasts;
        QVERIFY(!finished(started(s.controller->uploadPronunciation())));
        QCOMPARE(toasts.messages(), QStringList{u"单词ID不能为空"_qs});
    }

    // Recording counts whole seconds on the clock; cancelling leaves nothing behind.
    void recordAndCancel()
    {
        Session s;
        finished(started(s.controller->initWordPronunciations(wordId)));
        QVERIFY(finished(started(s.controller->startRecording())));
        QVERIFY(s.controller->isRecording());
        QCOMPARE(s.recorder->calls, QStringList{u"start 44100"_qs});
        // The file name carries the clock's milliseconds at the start. The comparison works
        // because virtual time stands still until the test advances it.
        QCOMPARE(s.controller->recordingPath(),
                 Paths::tempDirectory() + u"/pronunciation_" + QString::number(s.clock.nowMs()) + u".m4a");
        // 2500 ms count as 2: the part of a second is dropped, not rounded.
        s.clock.advance(2500);
        QCOMPARE(s.controller->recordingDuration(), 2);

        ToastLog toasts;
        QVERIFY(!finished(started(s.controller->startRecording())));
        QCOMPARE(toasts.messages(), QStringList{u"正在录音中"_qs});

        finished(started(s.controller->cancelRecording()));
        QVERIFY(!s.controller->isRecording());
        QCOMPARE(s.controller->recordingDuration(), 0);
        QVERIFY(s.controller->recordingPath().isEmpty());
        QVERIFY2(s.recordingFiles().isEmpty(), qPrintable(s.recordingFiles().join(u", ")));
        // Shows that cancelling also ended the counting: a count still running would now reach 3
        // instead of staying 0.
        s.clock.advance(3000);
        QCOMPARE(s.controller->recordingDuration(), 0);
        QCOMPARE(s.requestsTo(FakeRecordingsServer::uploadPath), 0);
    }

    // An empty error leaves the recorder's answer to start as it is. A general error is appended
    // to the message, while the one about the microphone is told as a missing permission and its
    // own text is not shown.
    void startFailures_data()
    {
        QTest::addColumn<bool>("permitted");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("toast");
        QTest::addRow("recorder refuses the microphone") << false << QString() << u"没有录音权限，请授予麦克风权限"_qs;
        QTest::addRow("device busy") << true << u"Device busy"_qs << u"启动录音失败: Device busy"_qs;
        QTest::addRow("microphone error") << true << u"Microphone unavailable"_qs
                                          << u"录音权限未授予，请授予麦克风权限"_qs;
    }
    void startFailures()
    {
        QFETCH(bool, permitted);
        QFETCH(QString, error);
        Session s;
        s.recorder->permitted = permitted;
        if (!error.isEmpty())
            s.recorder->startAnswer = Status::failure(error);
        finished(started(s.controller->initWordPronunciations(wordId)));
        ToastLog toasts;
        QVERIFY(!finished(started(s.controller->startRecording())));
        QVERIFY(!s.controller->isRecording());
        QFETCH(QString, toast);
        // value(0) gives an empty string when there was no message, so a missing one fails the
        // comparison instead of reading past the end of the list.
        QCOMPARE(toasts.messages().value(0), toast);
    }

    // Under a second is sent without a length; the upload's answer reloads
    // the lists and plays the newest own recording half a second later.
    void finishAndUpload_data()
    {
        // The length is sent in whole seconds: 3000 ms go out as 3, while 800 ms would come to 0
        // and the parameter is left out altogether.
        QTest::addColumn<qint64>("elapsedMs");
        QTest::addColumn<QString>("duration");
        QTest::addRow("0.8 s") << qint64(800) << QString();
        QTest::addRow("3 s") << qint64(3000) << u"3"_qs;
    }
    void finishAndUpload()
    {
        QFETCH(qint64, elapsedMs);
        Session s;
        finished(started(s.controller->initWordPronunciations(wordId)));
        QVERIFY(finished(started(s.controller->startRecording())));
        s.clock.advance(elapsedMs);
        ToastLog toasts;
        QVERIFY(finished(started(s.controller->finishRecordingAndUpload())));
        QCOMPARE(toasts.messages().value(0), u"上传成功，等待审核"_qs);

        const QList<FakeHttpServer::Request> uploads = s.fake.server.requestsTo(FakeRecordingsServer::uploadPath);
        QCOMPARE(uploads.size(), 1);
        QCOMPARE(uploads.first().query.queryItemValue(u"wordId"_qs), wordId);
        QTEST(uploads.first().query.queryItemValue(u"duration"_qs), "duration");
        // queryItemValue() returns an empty string both for a missing parameter and for an empty
        // one, so this check is needed to tell that the parameter is really absent.
        QCOMPARE(uploads.first().query.hasQueryItem(u"duration"_qs), elapsedMs >= 1000);
        QCOMPARE(s.recordings.lastUploadedBytes(), s.recorder->written);
        QVERIFY(s.recordingFiles().isEmpty());
        QVERIFY(!s.controller->hasPendingUpload());
        QVERIFY(!s.controller->isUploading());
        QCOMPARE(s.controller->uploadProgress(), 0.0);
        // The own list once after the upload, then both lists once more.
        QCOMPARE(s.requestsTo(FakeRecordingsServer::myPath), 3);
        // One request from opening the word and one from the reload. The own list reaches 3
        // because it is also fetched once directly after the upload.
        QCOMPARE(s.requestsTo(FakeRecordingsServer::wordPath), 2);
        QCOMPARE(s.controller->myPronunciationList().size(), 1);

        const QString audio = s.recordings.recordings().first().audioPath;
        // Nothing may be fetched before the clock moves. Advancing it by exactly the delay starts
        // the playback, whose request then travels in real time and has to be polled for.
        QCOMPARE(s.fake.server.requestsTo(audio).size(), 0);
        s.clock.advance(WordPronunciationController::playAfterUploadMs);
        QTRY_COMPARE(s.fake.server.requestsTo(audio).size(), 1);
    }

    // A failed upload keeps the recording and may be sent again; giving it up deletes it.
    void failedUploadKeepsTheRecording()
    {
        Session s;
        finished(started(s.controller->initWordPronunciations(wordId)));
        s.recordings.replaceAnswer(FakeRecordingsServer::uploadPath,
                              FakeHttpServer::Reply::json(R"({"success":false,"message":"服务器繁忙","code":5000})", 503));
        QVERIFY(finished(started(s.controller->startRecording())));
        s.clock.advance(2000);
        ToastLog toasts;
        QVERIFY(!finished(started(s.controller->finishRecordingAndUpload())));
        QCOMPARE(toasts.messages(), QStringList{u"服务器繁忙"_qs});
        QVERIFY(s.controller->hasPendingUpload());
        // The path is taken now because the controller has no pending recording any more once the
        // retry succeeds, and the test still needs it to see that the file was deleted.
        const QString kept = s.controller->pendingRecordingPath();
        QVERIFY(QFile::exists(kept));
        QVERIFY(!s.controller->isUploading());

        s.recordings.restoreAnswer(FakeRecordingsServer::uploadPath);
        QVERIFY(finished(started(s.controller->retryUpload())));
        QVERIFY(!QFile::exists(kept));
        QVERIFY(!s.controller->hasPendingUpload());
        // The refused attempt was counted as a request too, so the last one is the retry. Its
        // length of 2 shows that the duration is kept together with the file.
        QCOMPARE(s.fake.server.requestsTo(FakeRecordingsServer::uploadPath).last().query.queryItemValue(u"duration"_qs),
                 u"2"_qs);

        QVERIFY(finished(started(s.controller->startRecording())));
        s.recordings.replaceAnswer(FakeRecordingsServer::uploadPath,
                              FakeHttpServer::Reply::json(R"({"code":5000,"message":"忙"})", 500));
        QVERIFY(!finished(started(s.controller->finishRecordingAndUpload())));
        const QString second = s.controller->pendingRecordingPath();
        QVERIFY(QFile::exists(second));
        // Discarding works at once: the file is gone when the call returns, with nothing to wait
        // for.
        s.controller->discardRecording();
        QVERIFY(!QFile::exists(second));
        QVERIFY(!s.controller->hasPendingUpload());
        QVERIFY(s.recordingFiles().isEmpty());
    }

    // The dialog gone while the recording is sent: a failed upload leaves nothing to send again.
    void givenUpWhileUploading()
    {
        Session s;
        finished(started(s.controller->initWordPronunciations(wordId)));
        FakeHttpServer::Reply refused = FakeHttpServer::Reply::json(R"({"code":5000,"message":"忙"})", 500);
        // Keeps the upload open long enough for the recording to be abandoned in the middle of it.
        refused.delayMs = 300;
        s.recordings.replaceAnswer(FakeRecordingsServer::uploadPath, refused);
        QVERIFY(finished(started(s.controller->startRecording())));
        s.clock.advance(2000);
        const auto uploaded = started(s.controller->finishRecordingAndUpload());
        // Abandoning must not come before the upload has begun, or the test would cover giving up
        // a recording that is not being sent.
        QTRY_VERIFY(s.controller->isUploading());
        s.controller->abandonRecording();
        QVERIFY(!finished(uploaded));
        // The same kind of failure keeps the recording when nobody gave it up; here the earlier
        // abandonRecording() decides that the file goes.
        QVERIFY(!s.controller->hasPendingUpload());
        QVERIFY(s.recordingFiles().isEmpty());
    }

    // With no bytes for the recorder to write, finishing fails before anything is sent, and the
    // recording state must still end so that the user can start again.
    void recorderGivesNoFile()
    {
        Session s;
        s.recorder->written.clear();
        finished(started(s.controller->initWordPronunciations(wordId)));
        QVERIFY(finished(started(s.controller->startRecording())));
        ToastLog toasts;
        QVERIFY(!finished(started(s.controller->finishRecordingAndUpload())));
        QCOMPARE(toasts.messages(), QStringList{u"录音失败，未生成文件"_qs});
        QVERIFY(!s.controller->isRecording());
        QCOMPARE(s.requestsTo(FakeRecordingsServer::uploadPath), 0);
    }

    // A tap plays a recording, a second tap on it stops it, a tap on
    // another one plays that one instead.
    void playAndStop()
    {
        Session s;
        // Clips of 4 s are long enough that none should run out between the checks, so a player
        // that is silent was stopped by a tap.
        const qint64 first = s.recordings.add({.wordId = wordId, .userId = u"u-7"_qs}, toneWav(4000), "audio/wav");
        const qint64 second = s.recordings.add({.wordId = wordId, .userId = u"u-8"_qs}, toneWav(4000), "audio/wav");
        finished(started(s.controller->initWordPronunciations(wordId)));
        // Looks a record up by id, so the test does not depend on the order of the list. An
        // unknown id gives a record without one.
        const auto recordOf = [&s](qint64 id) {
            for (const WordPronunciationModel &record : s.controller->allPronunciationList())
                if (record.id == id)
                    return record;
            return WordPronunciationModel();
        };
        auto *player = TtsAudioPlayer::to();
        finished(started(s.controller->playPronunciation(recordOf(first))));
        QCOMPARE(s.controller->playingId(), std::optional<qint64>(first));
        QTRY_VERIFY(player->isPlaying());

        finished(started(s.controller->playPronunciation(recordOf(second))));
        QCOMPARE(s.controller->playingId(), std::optional<qint64>(second));
        QTRY_VERIFY(player->isPlaying());

        finished(started(s.controller->playPronunciation(recordOf(second))));
        QCOMPARE(s.controller->playingId(), std::nullopt);
        // Checked without polling: by the end of the second tap's call the player must already be
        // silent.
        QVERIFY(!player->isPlaying());
    }

    // An empty toast stands for a message that carries the error's own text; then only the
    // beginning in front of that text is compared.
    void playFailures_data()
    {
        QTest::addColumn<Json>("record");
        QTest::addColumn<QString>("toast");
        QTest::addRow("no id") << Json{{"audioUrl", "/a.m4a"}} << u"发音ID异常，暂无法播放"_qs;
        QTest::addRow("no address") << Json{{"id", 4}} << u"发音音频地址缺失"_qs;
        QTest::addRow("nothing there") << Json{{"id", 4}, {"audioUrl", "/uploads/none.m4a"}} << u"播放失败，请稍后重试"_qs;
        QTest::addRow("address that is none")
            << Json{{"id", 4}, {"audioUrl", "http://[::1/a very long path that is no address at all.m4a"}}
            << QString();
    }
    void playFailures()
    {
        QFETCH(Json, record);
        QFETCH(QString, toast);
        Session s;
        ToastLog toasts;
        finished(started(s.controller->playPronunciation(WordPronunciationModel::fromJson(record).value())));
        // Exactly one message per failure, so a problem noticed at two stages of playing must not
        // be reported twice.
        QCOMPARE(toasts.messages().size(), 1);
        if (toast.isEmpty()) {
            QVERIFY2(toasts.messages().first().startsWith(u"播放失败: "), qPrintable(toasts.messages().first()));
        } else {
            QCOMPARE(toasts.messages().first(), toast);
        }
        QCOMPARE(s.controller->playingId(), std::nullopt);
    }

    // Up to 50 characters are shown whole. From 51 on, the first 50 are kept and three dots
    // follow, so both 51 and 80 come to 53.
    void errorTextCut_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("shown");
        QTest::addRow("50 characters") << 50 << 50;
        QTest::addRow("51 characters") << 51 << 53;
        QTest::addRow("80 characters") << 80 << 53;
    }
    void errorTextCut()
    {
        QFETCH(int, length);
        // The different last character marks the end of the text: at a length of 50 it must
        // survive, at 51 it is the first one to be cut.
        const QString error = QString(length - 1, u'错') + u'!';
        const QString text = RecordingPlayback::failureText(error);
        QVERIFY(text.startsWith(u"播放失败: " + error.left(50)));
        QTEST(int(text.size() - QStringLiteral("播放失败: ").size()), "shown");
        QCOMPARE(text.endsWith(u"..."), length > 50);
    }

    // Deleting the recording that plays stops it; everybody's list keeps it until reloaded.
    void deleteStopsPlayback()
    {
        Session s;
        // The recording belongs to the signed-in user, so it appears in both lists and may be
        // deleted.
        const qint64 own = s.recordings.add({.wordId = wordId, .userId = u"u-1"_qs}, toneWav(4000), "audio/wav");
        finished(started(s.controller->initWordPronunciations(wordId)));
        const WordPronunciationModel record = s.controller->myPronunciationList().first();
        QCOMPARE(record.id, std::optional<qint64>(own));
        finished(started(s.controller->playPronunciation(record)));
        QTRY_VERIFY(TtsAudioPlayer::to()->isPlaying());

        ToastLog toasts;
        finished(started(s.controller->deletePronunciation(record)));
        QCOMPARE(toasts.messages(), QStringList{u"删除成功"_qs});
        QVERIFY(s.controller->myPronunciationList().isEmpty());
        QCOMPARE(s.controller->allPronunciationList().size(), 1);
        QCOMPARE(s.controller->playingId(), std::nullopt);
        QVERIFY(!TtsAudioPlayer::to()->isPlaying());
        QVERIFY(!s.controller->isLoading());
        // The whole body is compared: the id goes out as a JSON number, not as a string, and
        // nothing else is sent with it.
        QCOMPARE(QString::fromStdString(s.fake.lastBody(FakeRecordingsServer::deletePath).dump()),
                 u"{\"pronunciationId\":"_qs + QString::number(own) + u'}');
    }

    // Covers a recording of somebody else, which stays on the server, and a record without an id,
    // which gets a message of its own. The loading state must be cleared on the refused path too.
    void deleteRefused()
    {
        Session s;
        const qint64 other = s.addRecording(wordId);
        finished(started(s.controller->initWordPronunciations(wordId)));
        ToastLog toasts;
        finished(started(s.controller->deletePronunciation(s.controller->allPronunciationList().first())));
        QCOMPARE(toasts.messages(), QStringList{u"只能删除自己的发音"_qs});
        QCOMPARE(s.recordings.recordings().first().id, other);
        QVERIFY(!s.controller->isLoading());
        finished(started(s.controller->deletePronunciation(WordPronunciationModel())));
        QCOMPARE(toasts.messages().last(), u"发音ID不能为空"_qs);
    }
};

QY_REGISTER_TEST(TestPronunciationController);

#include "tst_recording_controller.moc"
