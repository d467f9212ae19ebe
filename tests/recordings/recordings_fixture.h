#pragma once

#include "base/session/auth_service.h"
#include "base/session/user_manager.h"
#include "domain/recordings/word_pronunciation_controller.h"
#include "fake_app_server.h"
#include "fake_clock.h"
#include "fake_recordings_server.h"
#include "framework/notice_center.h"
#include "framework/registry.h"
#include "platform/audio_recorder.h"
#include "platform/microphone_permission.h"
#include "platform/paths.h"
#include "started_task.h"
#include "test_support.h"
#include "toast_log.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <optional>

namespace Recordings {

inline const QString wordId = QStringLiteral("65f1a2b3c4d5e6f7a8b9c0d1");
inline const QString otherWordId = QStringLiteral("65f1a2b3c4d5e6f7a8b9c0d2");

// A microphone as a script: whether it may be used, how starting and
// stopping end, and what the file holds. Stopping writes the file at the
// started path, as the recorder would.
class FakeRecorder : public AudioRecorder
{
public:
    bool permitted = true;
    Status startAnswer = Status::success();
    // Empty: the recorder gives no file.
    QByteArray written = QByteArray(2048, 'a');
    std::optional<QString> stopFailure;
    QString path;
    QStringList calls;

    bool hasPermission() override { return permitted; }
    QCoro::Task<Status> start(QString file, AudioRecordingConfig config) override
    {
        calls.append(u"start "_qs + QString::number(config.sampleRate));
        path = file;
        co_return startAnswer;
    }
    QCoro::Task<Result<std::optional<QString>>> stop() override
    {
        calls.append(QStringLiteral("stop"));
        if (stopFailure)
            co_return Result<std::optional<QString>>::failure(*stopFailure);
        if (written.isEmpty())
            co_return std::optional<QString>();
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(written) != written.size())
            co_return Result<std::optional<QString>>::failure(file.errorString());
        co_return std::optional<QString>(path);
    }
    void dispose() override { calls.append(QStringLiteral("dispose")); }
};

// The microphone permission as a script, put in place while it lives.
struct ScriptedPermission
{
    using State = MicrophonePermission::State;
    Result<State> state = State::granted;
    Result<State> requested = State::granted;
    int requests = 0;
    int settingsOpened = 0;
    MicrophonePermission::Backend previous;

    ScriptedPermission()
    {
        previous = MicrophonePermission::setBackend(
            {.state = [this]() -> QCoro::Task<Result<State>> { co_return state; },
             .request = [this]() -> QCoro::Task<Result<State>> {
                 ++requests;
                 co_return requested;
             },
             .openSettings = [this] {
                 ++settingsOpened;
                 return Status::success();
             }});
    }
    ~ScriptedPermission() { MicrophonePermission::setBackend(previous); }
};

using TestSupport::ToastLog;

inline UserInfoBean learner()
{
    UserInfoBean user;
    user.userId = QStringLiteral("u-1");
    user.nickname = QStringLiteral("学习者");
    user.email = QStringLiteral("learner@queyan.example");
    user.avatar = QStringLiteral("/static/avatar/u-1.png");
    return user;
}

using TestSupport::started;

// The result of a started task, waited for on the event loop.
template<typename T>
T finished(const std::shared_ptr<std::optional<T>> &result)
{
    if (!QTest::qWaitFor([&] { return result->has_value(); }, TestSupport::patienceMs))
        qWarning() << "the task did not end";
    return result->value_or(T());
}

inline void finished(const std::shared_ptr<bool> &done)
{
    if (!QTest::qWaitFor([&] { return *done; }, TestSupport::patienceMs))
        qWarning() << "the task did not end";
}


// A learner (signed in or not) on a fake server that keeps recordings, with
// a scripted microphone, on virtual time: every test starts an hour after
// the one before, so no toast of an earlier test hides one of this test.
struct Session
{
    FakeClock clock{nextStart()};
    FakeAppServer fake;
    FakeRecordingsServer recordings{fake.server};
    ScriptedPermission permission;
    AuthService *auth = nullptr;
    FakeRecorder *recorder = new FakeRecorder;
    WordPronunciationController *controller = nullptr;

    explicit Session(bool signedIn = true)
    {
        auth = Registry::instance().put<AuthService>(new AuthService(static_cast<UserManager *>(nullptr)));
        signIn(signedIn);
        controller = Registry::instance().put<WordPronunciationController>(
            new WordPronunciationController(fake.http.get(), recorder));
    }
    ~Session()
    {
        Registry::instance().remove<WordPronunciationController>({}, true);
        Registry::instance().remove<AuthService>({}, true);
        UserManager::instance()->updateLoginUserInfo(UserInfoBean());
        TestSupport::flushDeferredDeletes();
    }

    void signIn(bool on)
    {
        UserManager::instance()->updateLoginUserInfo(on ? learner() : UserInfoBean());
        auth->setIsLoggedIn(on);
    }

    static qint64 nextStart()
    {
        static qint64 start = 1'700'000'000'000;
        start += 3'600'000;
        return start;
    }

    // A recording of the word by someone else (or by the learner).
    qint64 addRecording(const QString &word, const QString &user = QStringLiteral("u-9"),
                        const QString &nickname = QStringLiteral("别人"))
    {
        return recordings.add({.wordId = word, .userId = user, .nickname = nickname, .duration = 2,
                               .uploadTime = QStringLiteral("2026-03-05T14:07:00+08:00")},
                              "ID3 bytes of a clip");
    }

    int requestsTo(const QString &path) const { return int(fake.server.requestsTo(path).size()); }
    QString temporaryFolder() const { return Paths::tempDirectory(); }
    QStringList recordingFiles() const
    {
        return QDir(temporaryFolder()).entryList({QStringLiteral("pronunciation_*")}, QDir::Files);
    }
};

} // namespace Recordings
