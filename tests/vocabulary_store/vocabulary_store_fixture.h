/*
 * Wraps JSON into fake-server replies and keeps a signed-in session around such a server; Session
 * registers its auth service when built and takes it out when destroyed.
 */
#pragma once

#include "base/session/auth_service.h"
#include "base/session/user_manager.h"
#include "fake_app_server.h"
#include "fake_clock.h"
#include "framework/registry.h"

#include <QTest>

namespace VocabularyStore {
inline FakeHttpServer::Reply envelope(const Json &data, int code = 2000, const char *message = "操作成功")
{
    const Json body{{"success", code == 2000}, {"message", message}, {"code", code}, {"data", data}};
    return {.body = QByteArray::fromStdString(body.dump())};
}

inline FakeHttpServer::Reply rawJson(const Json &body)
{
    return {.body = QByteArray::fromStdString(body.dump())};
}

// A signed-in learner on a fake server, virtual time stepped by hand.
struct Session
{
    FakeClock clock;
    FakeAppServer fake;
    AuthService *auth = nullptr;

    Session()
    {
        auth = Registry::instance().put<AuthService>(new AuthService(static_cast<UserManager *>(nullptr)));
        auth->setIsLoggedIn(true);
    }
    // Runs before the members go, so the service leaves the registry while the server and the
    // clock still exist.
    ~Session() { Registry::instance().remove<AuthService>({}, true); }

    QList<Json> bodies(const QString &path) const
    {
        QList<Json> list;
        // Parsed without exceptions: a body that is not JSON comes back as a discarded value in
        // its place in the list.
        for (const FakeHttpServer::Request &request : fake.server.requestsTo(path))
            list << Json::parse(request.body.toStdString(), nullptr, false);
        return list;
    }
};
} // namespace VocabularyStore
