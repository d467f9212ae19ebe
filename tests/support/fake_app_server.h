#pragma once

#include "base/api.h"
#include "base/http_utils.h"
#include "base/session/device_info_utils.h"
#include "base/session/user_client_session.h"
#include "fake_http_server.h"

#include <QTest>

#include <memory>
#include <optional>

// A client of a fake application server: no retries (the network reads as
// down, so a failed call is not repeated), no real machine data.
struct FakeAppServer
{
    FakeAppServer()
        : device([] {
              return std::optional<PlatformDeviceInfo>(
                  PlatformDeviceInfo{QStringLiteral("test"), QStringLiteral("model"), QStringLiteral("Debian")});
          })
    {
        QVERIFY(server.start());
        // It stands for the configured server, which direct addresses (word
        // audio, pictures) are built on too.
        Api::baseUrl = server.baseUrl();
        HttpUtils::Options options;
        options.applicationServer = server.baseUrl();
        options.session = std::make_shared<UserClientSession>(nullptr, &device);
        options.networkCheck = []() -> QCoro::Task<bool> { co_return false; };
        http = std::make_unique<HttpUtils>(std::move(options));
    }

    ~FakeAppServer()
    {
        if (sharedBefore)
            HttpUtils::instance()->setBaseUrl(*sharedBefore);
        Api::baseUrl = configured;
    }

    // The shared client talks to this server too, until it goes.
    void serveSharedClient()
    {
        if (!sharedBefore)
            sharedBefore = HttpUtils::instance()->baseUrl();
        HttpUtils::instance()->setBaseUrl(server.baseUrl());
    }

    // A second client of the server that retries a failed call as the real
    // one does (the network reads as up): two retries, 2 s and 4 s later.
    std::unique_ptr<HttpUtils> retryingClient()
    {
        HttpUtils::Options options;
        options.applicationServer = server.baseUrl();
        options.session = std::make_shared<UserClientSession>(nullptr, &device);
        options.networkCheck = []() -> QCoro::Task<bool> { co_return true; };
        return std::make_unique<HttpUtils>(std::move(options));
    }

    // The JSON body of the last request to `path`; null when there was none.
    Json lastBody(const QString &path) const
    {
        const QList<FakeHttpServer::Request> requests = server.requestsTo(path);
        return requests.isEmpty() ? Json() : Json::parse(requests.constLast().body.toStdString(), nullptr, false);
    }

    // The account endpoints of a server that accepts every request: sign-in
    // and registration give `token` with the user "u-1".
    void serveAccounts(const QByteArray &token = "token-1")
    {
        const QByteArray user = R"({"success":true,"message":"操作成功","code":2000,"data":{"userId":"u-1",)"
                                R"("email":"learner@queyan.example","nickname":"学习者","sessionToken":")"
                                + token + R"("}})";
        const QByteArray hint = R"({"success":true,"message":"操作成功","code":2000,"data":null})";
        server.setReply(QStringLiteral("/api/auth/login"), FakeHttpServer::Reply::json(user));
        server.setReply(QStringLiteral("/api/auth/register"), FakeHttpServer::Reply::json(user));
        server.setReply(QStringLiteral("/api/auth/sendCode"), FakeHttpServer::Reply::json(hint));
        server.setReply(QStringLiteral("/api/auth/modifyPassword"), FakeHttpServer::Reply::json(hint));
        server.setReply(QStringLiteral("/api/file/upload"),
                        FakeHttpServer::Reply::json(
                            R"({"success":true,"message":"操作成功","code":2000,"data":"/static/avatar/u-1.jpg"})"));
    }

    const QString configured = Api::baseUrl;
    std::optional<QString> sharedBefore;
    FakeHttpServer server;
    DeviceInfoUtils device;
    std::unique_ptr<HttpUtils> http;
};
