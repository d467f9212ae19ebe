#pragma once

#include "base/session/auth_service.h"
#include "base/session/user_manager.h"
#include "base/sp_service.h"
#include "domain/statistics/leaderboard_service.h"
#include "domain/statistics/learning_statistics_service.h"
#include "fake_app_server.h"
#include "fake_clock.h"
#include "framework/registry.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

Q_DECLARE_METATYPE(LearningStatisticsDto)

// The statistics services over a fake application server, a store of their
// own and a signed-in user "u-1". The clock stands at 10:00 on 16 December
// 2026, local time (the tests run on Europe/Berlin).
namespace StatisticsFixture {

inline const QString statisticsPath = QStringLiteral("/api/learning/statistics");
inline const QString boardPath = QStringLiteral("/api/leaderboard");
inline const QDate today(2026, 12, 16);

inline qint64 localMs(QDate date, QTime time = QTime(10, 0))
{
    return QDateTime(date, time).toMSecsSinceEpoch();
}

inline UserInfoBean userNamed(const QString &id)
{
    UserInfoBean user;
    user.userId = id;
    return user;
}

inline QString dateText(int daysBack, QDate from = today)
{
    return from.addDays(-daysBack).toString(u"yyyy-MM-dd");
}

inline FakeHttpServer::Reply envelope(const Json &data, int code = 2000, int status = 200)
{
    return FakeHttpServer::Reply::json(QByteArray::fromStdString(Json {{"success", code == 2000},
                                           {"message", code == 2000 ? "操作成功" : "服务繁忙"}, {"code", code},
                                           {"data", data}}.dump()),
        status);
}

// A small PNG, as a picture server answers it (the user's avatar).
inline FakeHttpServer::Reply pictureReply(int delayMs = 0)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    FakeHttpServer::Reply reply;
    QBuffer buffer(&reply.body);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    reply.contentType = "image/png";
    reply.delayMs = delayMs;
    return reply;
}

// A 2000 answer that takes a while, for a session to end meanwhile.
inline FakeHttpServer::Reply slowEnvelope(const Json &data)
{
    FakeHttpServer::Reply reply = envelope(data);
    reply.delayMs = 300;
    return reply;
}

struct Session
{
    // `shared`: the store is the registered one, which the program's own
    // services find (the registry owns it then).
    explicit Session(bool shared = false)
        : clock(localMs(today)),
          store(new SpService(dir.filePath(QStringLiteral("preferences.sqlite")))),
          ownStore(shared ? nullptr : store),
          users(store, nullptr),
          auth(&users)
    {
        clock.passEveryWait();
        QVERIFY(store->init().ok());
        if (shared)
            QCOMPARE(Registry::instance().put<SpService>(store), store);
        signIn(QStringLiteral("u-1"));
    }

    void signIn(const QString &userId)
    {
        users.updateLoginUserInfo(userNamed(userId));
        auth.login(u"token-" + userId);
    }

    // The ways a session ends while an answer is on its way (the rows of a
    // table with the column "change"), and ending it so.
    static void addSessionEnds()
    {
        QTest::addColumn<QString>("change");
        QTest::addRow("signed out") << QStringLiteral("signOut");
        QTest::addRow("another user") << QStringLiteral("switch");
    }
    void endSession(const QString &change)
    {
        if (change == u"signOut") {
            auth.signOut();
        } else {
            users.setSessionToken(QStringLiteral("token-u-2"));
            users.updateLoginUserInfo(userNamed(QStringLiteral("u-2")));
        }
    }
    // Every id a stale answer could be stored under.
    QStringList everyId() { return {QStringLiteral("u-1"), QStringLiteral("u-2"), users.getUuid()}; }

    StatisticsSession session() { return StatisticsSession(&users, &auth, store); }
    qsizetype sent(const QString &path) const { return app.server.requestsTo(path).size(); }

    FakeClock clock;
    QTemporaryDir dir;
    SpService *store;
    std::unique_ptr<SpService> ownStore;
    UserManager users;
    AuthService auth;
    FakeAppServer app;
};

} // namespace StatisticsFixture
