/*
 * Runs the profile editor against scripted answers for the update, upload and statistics requests.
 * Each case builds its own Fixture, sets the replies, and calls start() to load the form before
 * editing, saving or uploading. Toast logs and signal spies are created after start(), so they
 * record only the action under test. Outcomes are read from the toasts, the bodies sent and the
 * user held in the session, which tells a change that was taken from one merely typed.
 */
#include "profile_edit_fixture.h"
#include "toast_log.h"

#include <QCoroTask>
#include <QSignalSpy>
#include <QTest>

#include <sys/stat.h>

using namespace ProfileEdit;

namespace {
// The form in which the time of the last avatar change is stored: local time, with milliseconds
// and no zone. One test writes it and another expects exactly this text back, so both depend on
// the format.
QString isoLocal(const QDateTime &time)
{
    return time.toLocalTime().toString(u"yyyy-MM-ddTHH:mm:ss.zzz");
}
} // namespace

// The profile editor's form, change test, save, avatar change and streak.
class TestProfileEditController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formFromSession()
    {
        Fixture fixture;
        ProfileEditController *controller = fixture.start();
        QCOMPARE(controller->username(), u"小明"_qs);
        QCOMPARE(controller->phone(), u"13800000000"_qs);
        QCOMPARE(controller->email(), u"ming@queyan.example"_qs);
        QCOMPARE(controller->selectedGender(), UserGender::female);
        QVERIFY(!controller->hasChanges());
    }

    void hasChanges_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("changed");
        QTest::addRow("phone only") << "phone" << true;
        // Spaces around the name do not count as a change, in line with the save, which sends the
        // trimmed name.
        QTest::addRow("same name with spaces") << "spacedName" << false;
        QTest::addRow("gender") << "gender" << true;
        QTest::addRow("name, then the old name again") << "nameBack" << false;
    }
    void hasChanges()
    {
        QFETCH(QString, edit);
        QFETCH(bool, changed);
        Fixture fixture;
        ProfileEditController *controller = fixture.start();
        // Created after start(), so signals from loading the form are not counted.
        QSignalSpy told(controller, &ProfileEditController::hasChangesChanged);
        if (edit == u"phone") {
            controller->setPhone(u"13900000000"_qs);
        } else if (edit == u"spacedName") {
            controller->setUsername(u"  小明 "_qs);
        } else if (edit == u"gender") {
            controller->selectGenderByCode(1);
        } else {
            controller->setUsername(u"小红"_qs);
            QVERIFY(controller->hasChanges());
            controller->setUsername(u"小明"_qs);
        }
        QCOMPARE(controller->hasChanges(), changed);
        // The signal comes with the edit, not only when the answer turns: the spaced name emits it
        // although hasChanges() stays false.
        QVERIFY(!told.isEmpty());
        controller->resetForm();
        QVERIFY(!controller->hasChanges());
        QCOMPARE(controller->phone(), u"13800000000"_qs);
        QCOMPARE(controller->selectedGender(), UserGender::female);
    }

    void noProfile()
    {
        Fixture fixture;
        // Signing out before start() leaves the editor with no profile to compare against, so even
        // a typed name is not a change.
        fixture.session.auth.signOut();
        ProfileEditController *controller = fixture.start();
        QVERIFY(!controller->originalProfile());
        QVERIFY(!controller->hasChanges());
        controller->setUsername(u"有人"_qs);
        QVERIFY(!controller->hasChanges());
        TestSupport::ToastLog toasts;
        QCoro::waitFor(controller->saveProfile());
        // The save stops at the missing profile with a toast, and no request goes out.
        QCOMPARE(toasts.byKind(), QStringList {u"error:用户资料不存在"_qs});
        QCOMPARE(fixture.sent(updatePath), 0);
    }

    void save_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<int>("gender");
        QTest::addColumn<FakeHttpServer::Reply>("reply");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("closes");
        // Three spaces trim to nothing, so the save stops before any request; the reply in this
        // row goes unused.
        QTest::addRow("blank name") << "   " << "13900000000" << 0 << answer(2000) << "warning:用户名不能为空" << false;
        // An empty phone cannot clear the stored one: the request carries 13800000000 again. The
        // name goes out without its spaces.
        QTest::addRow("cleared phone sends the stored one")
            << " 小刚 " << "" << 0 << answer(2000) << "success:个人资料更新成功" << true;
        // Code 25 is sent as it is, with no option behind it. answer(0) carries a false success
        // flag, so it is the code 0 that makes this a success.
        QTest::addRow("gender as code, code 0 taken") << "小明" << "13900000000" << 25 << answer(0)
                                                      << "success:个人资料更新成功" << true;
        // For 2004 the editor shows its own text instead of the server's message.
        QTest::addRow("2004") << "小刚" << "13900000000" << 0 << answer(2004, "登录已过期")
                              << "error:用户登录过期，请重新登录" << false;
        // The body says 2000, but the HTTP status wins.
        QTest::addRow("HTTP 500") << "小刚" << "13900000000" << 0 << answer(2000, "", 500)
                                  << "error:保存失败，请稍后重试" << false;
        QTest::addRow("refused with a message") << "小刚" << "13900000000" << 0 << answer(4001, "昵称已被占用")
                                                << "error:昵称已被占用" << false;
        QTest::addRow("a true flag with another code is a refusal")
            << "小刚" << "13900000000" << 0
            << FakeHttpServer::Reply::json(R"({"success":true,"code":4001,"message":"昵称已被占用"})")
            << "error:昵称已被占用" << false;
        // An empty message would make a blank toast, so the general text is shown instead.
        QTest::addRow("refused without one") << "小刚" << "13900000000" << 0 << answer(4001, "")
                                             << "error:保存失败，请稍后重试" << false;
        QTest::addRow("no envelope") << "小刚" << "13900000000" << 0 << FakeHttpServer::Reply::json("")
                                     << "error:保存失败，请稍后重试" << false;
    }
    void save()
    {
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(int, gender);
        QFETCH(FakeHttpServer::Reply, reply);
        QFETCH(QString, toast);
        QFETCH(bool, closes);
        Fixture fixture;
        fixture.session.app.server.setReply(updatePath, reply);
        ProfileEditController *controller = fixture.start();
        controller->setUsername(name);
        controller->setPhone(phone);
        controller->selectGenderByCode(gender);
        QSignalSpy saved(controller, &ProfileEditController::saved);
        TestSupport::ToastLog toasts;
        QCoro::waitFor(controller->saveProfile());
        QCOMPARE(toasts.byKind(), QStringList {toast});
        QVERIFY(!controller->isSaving());
        QCOMPARE(saved.size(), closes ? 1 : 0);
        // Nothing was sent for a blank name, so there is no body to examine below.
        if (name.trimmed().isEmpty()) {
            QCOMPARE(fixture.sent(updatePath), 0);
            return;
        }
        const Json body = fixture.lastUpdate();
        // Mirrors the rule for a cleared phone: the number already stored is expected in its
        // place.
        const std::string sentPhone = phone.isEmpty() ? "13800000000" : phone.toStdString();
        // Comparing the whole text fixes the set and order of the fields too: the e-mail, for one,
        // is not sent.
        QCOMPARE(body.dump(), (Json {{"avatar", "/static/avatar/old.png"}, {"nickname", name.trimmed().toStdString()},
                                  {"phone", sentPhone}, {"gender", gender}}).dump());
        const UserInfoBean stored = fixture.session.users.userInfo();
        if (closes) {
            QCOMPARE(stored.nickname, name.trimmed());
            QCOMPARE(stored.phone, QString::fromStdString(sentPhone));
            QCOMPARE(stored.gender, std::optional<qint64>(gender));
            // The signal carries the new profile, with the name as saved rather than as typed.
            QCOMPARE(saved.first().first().value<UserProfile>().username, name.trimmed());
        } else {
            // Untouched; on 2004 the client itself has ended the session.
            QCOMPARE(stored, reply.body.contains("2004") ? UserInfoBean() : storedUser());
            QCOMPARE(controller->username(), name); // the form stays as typed
        }
    }

    void avatarGate_data()
    {
        QTest::addColumn<QString>("stored"); // "" none; a number: seconds before now
        QTest::addColumn<QString>("toast"); // "" the picker opens
        QTest::addRow("none") << "" << "";
        // 167 hours have passed of the week's 168. The one hour left is announced as a whole day.
        QTest::addRow("6 days 23 hours ago") << QString::number((6 * 24 + 23) * 3600)
                                             << "warning:每周只能修改一次头像，还需等待 1 天";
        // The limit itself is open: at exactly 604800 seconds the picker appears.
        QTest::addRow("7 days ago") << QString::number(7 * 24 * 3600) << "";
        // A time in the future lengthens the wait: 7 days plus the 2 ahead make 9.
        QTest::addRow("2 days ahead") << QString::number(-2 * 24 * 3600) << "warning:每周只能修改一次头像，还需等待 9 天";
        // A stored text that is no time counts like none at all, so it cannot lock the user out.
        QTest::addRow("unreadable") << "yesterday" << "";
    }
    void avatarGate()
    {
        QFETCH(QString, stored);
        QFETCH(QString, toast);
        Fixture fixture;
        ProfileEditController *controller = fixture.start();
        bool secondsAgo = false;
        // The conversion fails for "" and "yesterday". The first stores nothing and the second is
        // stored as written; only numbers become times.
        const qint64 seconds = stored.toLongLong(&secondsAgo);
        if (!stored.isEmpty())
            fixture.session.store->setString(u"avatar_change_time_u-1"_qs,
                secondsAgo ? isoLocal(Clock::current().now().addSecs(-seconds)) : stored);
        QSignalSpy pick(controller, &ProfileEditController::avatarPickRequested);
        TestSupport::ToastLog toasts;
        controller->changeAvatar();
        QCOMPARE(toasts.byKind(), toast.isEmpty() ? QStringList() : QStringList {toast});
        QCOMPARE(pick.size(), toast.isEmpty() ? 1 : 0);
    }

    void compression_data()
    {
        QTest::addColumn<qint64>("picked");
        QTest::addColumn<qint64>("copy"); // -1: the compression fails
        QTest::addColumn<QString>("sends"); // "copy", "picked" or "" (nothing)
        QTest::addColumn<QString>("toast");
        // A copy must be below 3.0 MB to be used. 3.2 MB is not, and the picked file is under 5.0
        // MB, so that goes to the upload, which turns down 4 MB before sending anything.
        QTest::addRow("4 MB to 3.2 MB sends the picked file, which the upload refuses")
            << 4 * mb << qint64(3.2 * mb) << "" << "warning:文件太大了";
        // A failed compression is no error for a small file: 2 MB goes up as picked.
        QTest::addRow("2 MB not made smaller sends the picked file") << 2 * mb << qint64(-1) << "picked" << "";
        QTest::addRow("6 MB to 1 MB sends the copy") << 6 * mb << 1 * mb << "copy" << "";
        // At 5.0 MB or more the picked file cannot take the copy's place, so a failed compression
        // ends the change with an error that names the size.
        QTest::addRow("6 MB failing") << 6 * mb << qint64(-1) << ""
                                      << "error:图片过大（6.0MB），压缩失败。请选择小于 5.0MB 的图片";
        // Compression worked here, but 3.0 MB is not below the limit for a copy and 6 MB is too
        // much for the picked file. The toast therefore does not speak of a failed compression.
        QTest::addRow("6 MB to 3.0 MB") << 6 * mb << 3 * mb << "" << "error:图片过大（6.0MB），请选择小于 5.0MB 的图片";
        QTest::addRow("4 MB to exactly 3.0 MB sends the picked file") << 4 * mb << 3 * mb << "" << "warning:文件太大了";
        // The bound is exclusive: exactly 5.0 MB is already too large.
        QTest::addRow("exactly 5.0 MB failing") << 5 * mb << qint64(-1) << ""
                                                << "error:图片过大（5.0MB），压缩失败。请选择小于 5.0MB 的图片";
    }
    void compression()
    {
        QFETCH(qint64, picked);
        QFETCH(qint64, copy);
        QFETCH(QString, sends);
        QFETCH(QString, toast);
        Fixture fixture;
        // The upload is refused on purpose. The change then stops after this request, leaving just
        // the file's size to judge, with no update and no change in the session.
        fixture.session.app.server.setReply(uploadPath, answer(4001, "refused"));
        // Left unset, copyBytes makes the scripted compression fail.
        if (copy >= 0)
            fixture.copyBytes = copy;
        ProfileEditController *controller = fixture.start();
        const QString path = fixture.file(u"picked.png"_qs);
        QVERIFY(writeSized(path, picked));
        TestSupport::ToastLog toasts;
        QCoro::waitFor(controller->uploadAvatar(path, u"picked.png"_qs, u"image/png"_qs));
        QVERIFY(!controller->isUploadingAvatar());
        const QList<FakeHttpServer::Request> uploads = fixture.session.app.server.requestsTo(uploadPath);
        QCOMPARE(uploads.size(), sends.isEmpty() ? 0 : 1);
        if (!sends.isEmpty()) {
            const qint64 size = uploads.first().body.size();
            const qint64 expected = sends == u"copy" ? copy : picked;
            // The request body is the file plus a little form data, hence larger than the file by
            // less than 4096 bytes. That is close enough to tell a 1 MB copy from the 6 MB
            // original.
            QVERIFY2(size > expected && size < expected + 4096, qPrintable(QString::number(size)));
            // This toast comes from the refused upload, which is why the rows that send a file
            // leave their own toast empty.
            QCOMPARE(toasts.byKind(), QStringList {u"error:上传失败"_qs});
        } else {
            QCOMPARE(toasts.byKind(), QStringList {toast});
        }
        QCOMPARE(fixture.sent(updatePath), 0);
        QCOMPARE(fixture.session.users.userInfo(), storedUser());
    }

    void nonPictureRefused_data()
    {
        QTest::addColumn<bool>("fifo");
        QTest::addRow("text named .png") << false;
        QTest::addRow("a FIFO named .png") << true;
    }
    // Neither is sent; the form answers and ends its upload with the failure toast.
    void nonPictureRefused()
    {
        QFETCH(bool, fifo);
        Fixture fixture;
        // The server would accept an upload, so a refusal can only come from the client.
        fixture.session.app.server.setReply(uploadPath, StatisticsFixture::envelope("/static/avatar/u-1.png"));
        ProfileEditController *controller = fixture.start();
        const QString path = fixture.file(u"face.png"_qs);
        if (fifo) {
            // Opening a FIFO for reading normally blocks until a writer appears, and none ever
            // does here. Code that simply opened the file would hang.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else {
            QFile text(path);
            QVERIFY(text.open(QIODevice::WriteOnly) && text.write("no picture at all\n") > 0);
        }
        TestSupport::ToastLog toasts;
        // The call returns at once: nothing is read on this thread.
        auto running = controller->uploadAvatar(path, u"face.png"_qs, u"image/png"_qs);
        // The wait runs the event loop, so the upload can end while the test watches; a blocked
        // read would show as a timeout.
        QTRY_VERIFY_WITH_TIMEOUT(!controller->isUploadingAvatar(), 10000);
        QCoro::waitFor(std::move(running));
        QCOMPARE(fixture.sent(uploadPath), 0);
        QCOMPARE(fixture.sent(updatePath), 0);
        QCOMPARE(toasts.byKind(), QStringList {u"error:上传失败"_qs});
        QCOMPARE(fixture.session.users.userInfo(), storedUser());
    }

    void avatarAnswers_data()
    {
        QTest::addColumn<FakeHttpServer::Reply>("reply");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("taken");
        QTest::addRow("2000") << answer(2000) << "success:头像更新成功" << true;
        // As with the save, code 0 is taken although its success flag is false.
        QTest::addRow("0") << answer(0) << "success:头像更新成功" << true;
        QTest::addRow("2004") << answer(2004, "登录已过期") << "error:用户未授权，请重新登录" << false;
        QTest::addRow("HTTP 500") << answer(2000, "", 500) << "error:网络请求失败" << false;
        // The server's reason is added after a fixed beginning, unlike in the save, where it
        // stands alone.
        QTest::addRow("4001") << answer(4001, "头像审核未通过") << "error:头像更新失败: 头像审核未通过" << false;
    }
    // Only a taken update reaches the session, the form and the weekly gate;
    // the update carries the stored name, never the form's.
    void avatarAnswers()
    {
        QFETCH(FakeHttpServer::Reply, reply);
        QFETCH(QString, toast);
        QFETCH(bool, taken);
        Fixture fixture;
        fixture.session.app.server.setReply(uploadPath, StatisticsFixture::envelope("/static/avatar/u-1.png"));
        fixture.session.app.server.setReply(updatePath, reply);
        ProfileEditController *controller = fixture.start();
        // The name is cleared and another gender chosen without saving, so that the request below
        // can show whether it takes unsaved edits along.
        controller->setUsername(u""_qs);
        controller->selectGenderByCode(1);
        const QString path = fixture.file(u"face.png"_qs);
        // No copy is scripted, so compression fails and this small picture is itself uploaded.
        QVERIFY(writePicture(path, 32));
        TestSupport::ToastLog toasts;
        QCoro::waitFor(controller->uploadAvatar(path, u"face.png"_qs, u"image/png"_qs));
        QCOMPARE(toasts.byKind(), QStringList {toast});
        QVERIFY(!controller->isUploadingAvatar());
        // The new avatar travels with the stored name and gender 0, not the form's empty name and
        // 1. There is no phone in it, unlike in the save.
        QCOMPARE(fixture.lastUpdate().dump(),
            (Json {{"avatar", "/static/avatar/u-1.png"}, {"nickname", "小明"}, {"gender", 0}}).dump());
        const QString avatar = taken ? u"/static/avatar/u-1.png"_qs : u"/static/avatar/old.png"_qs;
        // On 2004 the client itself has ended the session.
        const bool ended = reply.body.contains("2004");
        QCOMPARE(fixture.session.users.userInfo().avatar, ended ? std::nullopt : std::optional(avatar));
        // The editor keeps its loaded profile even where 2004 has emptied the session, so the old
        // avatar is expected there.
        QCOMPARE(controller->originalProfile()->avatar, avatar);
        const QString changed = fixture.session.store->getString(u"avatar_change_time_u-1"_qs);
        // The stored time must equal the current one to the millisecond, which works because both
        // come from the fake clock.
        QCOMPARE(changed, taken ? isoLocal(Clock::current().now()) : QString());
        QSignalSpy pick(controller, &ProfileEditController::avatarPickRequested);
        // A taken change closes the weekly gate at once; after a refused one the picker still
        // opens, so the user can try again.
        controller->changeAvatar();
        QCOMPARE(pick.size(), taken ? 0 : 1);
    }

    void closingMidUploadShowsNothing_data()
    {
        QTest::addColumn<QString>("slowPath");
        QTest::addRow("during the upload") << uploadPath;
        QTest::addRow("during the update") << updatePath;
    }
    void closingMidUploadShowsNothing()
    {
        QFETCH(QString, slowPath);
        Fixture fixture;
        // Only the request named by the row gets a delay of 300 ms; the other is answered without
        // one.
        FakeHttpServer::Reply upload = StatisticsFixture::envelope("/static/avatar/u-1.png");
        FakeHttpServer::Reply update = answer(2000);
        (slowPath == uploadPath ? upload : update).delayMs = 300;
        fixture.session.app.server.setReply(uploadPath, upload);
        fixture.session.app.server.setReply(updatePath, update);
        ProfileEditController *controller = fixture.start();
        const QString path = fixture.file(u"face.png"_qs);
        QVERIFY(writePicture(path, 32));
        TestSupport::ToastLog toasts;
        auto running = controller->uploadAvatar(path, u"face.png"_qs, u"image/png"_qs);
        // Waits until the slow request has reached the server, so that close() falls while its
        // answer is pending. In the update row the upload has already succeeded by then.
        QTRY_COMPARE(fixture.sent(slowPath), 1);
        controller->close();
        // The task must still run to its end after close(), with its results dropped.
        QCoro::waitFor(std::move(running));
        QVERIFY(toasts.byKind().isEmpty());
        // Both replies are successes, yet after closing neither the session nor the time of the
        // last change is touched.
        QCOMPARE(fixture.session.users.userInfo(), storedUser());
        QVERIFY(fixture.session.store->getString(u"avatar_change_time_u-1"_qs).isEmpty());
    }

    void streak()
    {
        Fixture fixture;
        fixture.session.app.server.setReply(StatisticsFixture::statisticsPath,
            StatisticsFixture::envelope(Json {{"continuousLearningDays", 12}}));
        ProfileEditController *controller = fixture.start();
        // start() waits only for the profile and the gender options, so the streak may arrive
        // later and is polled for.
        QTRY_COMPARE(controller->continuousLearningDays(), 12);
    }

    // An answer later than 15 s counts for nothing.
    void streakTimesOut()
    {
        Fixture fixture;
        FakeHttpServer::Reply slow = StatisticsFixture::envelope(Json {{"continuousLearningDays", 12}});
        // The delay is in real time, while the timeout runs on the fake clock; advancing that
        // clock makes the timeout come first.
        slow.delayMs = 300;
        fixture.session.app.server.setReply(StatisticsFixture::statisticsPath, slow);
        ProfileEditController *controller = fixture.start();
        // The request has to be under way before the clock moves, or the time would pass before
        // the wait had begun.
        QTRY_COMPARE(fixture.sent(StatisticsFixture::statisticsPath), 1);
        fixture.session.clock.advance(ProfileEditController::statisticsTimeoutMs);
        // Longer than the 300 ms delay, so the late answer has had time to arrive and the zero
        // below shows that it was ignored.
        QTest::qWait(500);
        QCOMPARE(controller->continuousLearningDays(), 0);
    }
};

QY_REGISTER_TEST(TestProfileEditController);
#include "tst_profile_edit_controller.moc"
