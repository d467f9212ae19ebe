#pragma once

#include "base/api.h"
#include "base/http_utils.h"
#include "base/session/device_info_utils.h"
#include "base/session/user_client_session.h"
#include "fake_http_server.h"

#include <QTest>

#include <memory>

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

    ~FakeAppServer() { Api::baseUrl = configured; }

    // The JSON body of the last request to `path`; null when there was none.
    Json lastBody(const QString &path) const
    {
        const QList<FakeHttpServer::Request> requests = server.requestsTo(path);
        return requests.isEmpty() ? Json() : Json::parse(requests.constLast().body.toStdString(), nullptr, false);
    }

    const QString configured = Api::baseUrl;
    FakeHttpServer server;
    DeviceInfoUtils device;
    std::unique_ptr<HttpUtils> http;
};
