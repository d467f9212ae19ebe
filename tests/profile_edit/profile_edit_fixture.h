#pragma once

#include "../statistics/statistics_fixture.h"
#include "domain/statistics/learning_statistics_service.h"
#include "modules/account/gender_service.h"
#include "modules/account/profile_edit_controller.h"
#include "domain/account/user_profile_service.h"
#include "test_support.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// The profile editor over a fake application server, a store and a session
// of its own ("u-1" with a name, phone, e-mail and gender 0), on a clock that
// waits only when told. The compression is scripted: it writes a copy of the
// size the test sets, or fails.
namespace ProfileEdit {

inline const QString updatePath = QStringLiteral("/api/auth/updateInfo");
inline const QString uploadPath = QStringLiteral("/api/file/upload");
inline const QString gendersPath = QStringLiteral("/api/gender/options");
inline constexpr qint64 mb = 1048576;

inline FakeHttpServer::Reply answer(int code, const char *message = "操作成功", int status = 200)
{
    return FakeHttpServer::Reply::json(
        QByteArray::fromStdString(Json {{"success", code == 2000}, {"message", message}, {"code", code}, {"data", nullptr}}.dump()),
        status);
}

inline UserInfoBean storedUser()
{
    UserInfoBean user;
    user.userId = QStringLiteral("u-1");
    user.nickname = QStringLiteral("小明");
    user.phone = QStringLiteral("13800000000");
    user.email = QStringLiteral("ming@queyan.example");
    user.inviteCode = QStringLiteral("QY2026");
    user.gender = 0;
    user.avatar = QStringLiteral("/static/avatar/old.png");
    return user;
}

// Three options in two categories, the middle one without "color" or "code".
inline Json catalogue()
{
    return Json::parse(R"({
        "traditionalGenders": [
            {"code": 0, "name": "女", "description": "传统", "category": "传统性别", "icon": "female", "color": "#E91E63"},
            {"name": "秘密", "description": "不愿透露", "category": "传统性别", "icon": "MDI-Help-Outline "}
        ],
        "creativeGenders": [
            {"code": 9, "name": "机器人", "description": "Beep boop", "category": "创意性别", "icon": "robot"}
        ]})");
}

// A PNG of about `bytes` (noise does not compress).
inline bool writePicture(const QString &path, int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    quint32 seed = 7;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            seed = seed * 1664525u + 1013904223u;
            image.setPixel(x, y, seed);
        }
    return image.save(path, "PNG");
}

// A picture file of exactly `bytes`.
inline bool writeSized(const QString &path, qint64 bytes)
{
    // A small PNG padded with zeros: it still decodes, as the upload checks.
    QByteArray png;
    QBuffer buffer(&png);
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG") || png.size() > bytes)
        return false;
    png.append(QByteArray(bytes - png.size(), '\0'));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(png) == png.size();
}

struct Fixture
{
    Fixture()
    {
        // Each fixture a minute after the last, so no toast counts as a repeat of an earlier case's.
        static int cases = 0;
        session.clock.advance(qint64(++cases) * 60000);
        session.clock.passEveryWait(false);
        session.users.updateLoginUserInfo(storedUser());
    }
    ~Fixture()
    {
        controller.reset();
        TestSupport::flushDeferredDeletes();
    }

    // The copy the scripted compression writes; nothing: it fails.
    std::optional<qint64> copyBytes;
    // Whether the copy is a real picture (the upload reads its size).
    bool copyIsPicture = false;

    ProfileEditController::Services services()
    {
        return {&profiles, &genders, &statistics, session.app.http.get(), session.session(),
            [this](QString source, QString target) -> QCoro::Task<bool> {
                QFile::remove(target);
                if (!copyBytes)
                    co_return false;
                const bool written = copyIsPicture ? writePicture(target, 64) : writeSized(target, *copyBytes);
                co_return written && QFileInfo(target).size() < QFileInfo(source).size();
            }};
    }
    // Started, with the profile loaded.
    ProfileEditController *start()
    {
        controller = std::make_unique<ProfileEditController>(services());
        controller->start();
        if (!QTest::qWaitFor([this] { return !controller->isLoading() && !controller->isLoadingGenderOptions(); },
                TestSupport::patienceMs))
            qWarning("the profile editor did not load");
        return controller.get();
    }
    QString file(const QString &name) const { return dir.filePath(name); }
    Json lastUpdate() const { return session.app.lastBody(updatePath); }
    qsizetype sent(const QString &path) const { return session.sent(path); }

    StatisticsFixture::Session session;
    LearningStatisticsService statistics {session.app.http.get(), session.session()};
    UserProfileService profiles {&statistics, session.session(), nullptr, session.app.http.get()};
    GenderService genders {session.app.http.get()};
    QTemporaryDir dir;
    std::unique_ptr<ProfileEditController> controller;
};

} // namespace ProfileEdit
