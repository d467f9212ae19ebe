/*
 * Set-up shared by the stress tests. Server starts a fake HTTP server, points the static
 * StressService::baseUrl at it and hands out services that run over its own HttpUtils; Store
 * registers an SpService over a new sandbox file. A test gives the fake its answers, asks through
 * service(), then reads the recorded requests with single() and batch(). Both types change global
 * state in the constructor and undo it in the destructor, so they have to outlive the services a
 * test makes from them.
 */
#pragma once

#include "base/http_utils.h"
#include "base/sp_service.h"
#include "domain/morphology/stress_service.h"
#include "fake_http_server.h"
#include "fake_stress_words.h"
#include "framework/registry.h"
#include "test_paths.h"
#include "test_support.h"
#include "toast_log.h"

#include <QCoroSignal>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <optional>

using TestSupport::ToastLog;

namespace StressFixture {

// A fake stress server that every StressService asks while it lives, a
// client that sends it the headers and never retries, and the network
// check the test sets (up, down or failing).
struct Server
{
    Server()
    {
        QVERIFY(server.start());
        StressService::baseUrl = server.baseUrl();
        HttpUtils::Options options;
        // Differs from the fake's address, so the fake gets the program's headers by being listed
        // in headerServers.
        options.applicationServer = QStringLiteral("http://127.0.0.1:9");
        options.headerServers = {server.baseUrl()};
        options.networkCheck = []() -> QCoro::Task<bool> { co_return false; };
        http = std::make_unique<HttpUtils>(std::move(options));
    }
    ~Server() { StressService::baseUrl = configured; }

    bool loadWords() { return FakeStressWords::load(server, QStringLiteral(QUEYAN_STRESS_FIXTURES)); }
    void answer(const QString &word, const QByteArray &json, int status = 200)
    {
        FakeStressWords::answer(server, word, FakeHttpServer::Reply::json(json, status));
    }

    std::shared_ptr<StressService> service()
    {
        // The check captures `this` and reads the fields at the moment it runs, so a test may
        // change them between queries of one service. `checkFailure` wins over `online`.
        return std::make_shared<StressService>(http.get(), [this]() -> QCoro::Task<Result<bool>> {
            ++checks;
            if (!checkFailure.isEmpty())
                co_return Result<bool>::failure(checkFailure);
            co_return online;
        });
    }

    QList<FakeHttpServer::Request> single() const { return server.requestsTo(QStringLiteral("/api/stress")); }
    QList<FakeHttpServer::Request> batch() const { return server.requestsTo(QStringLiteral("/api/stress/batch")); }
    static Json bodyOf(const FakeHttpServer::Request &request) { return Json::parse(request.body.toStdString()); }

    // Initialised before the constructor body overwrites baseUrl, so it holds the former address
    // for the destructor.
    const QString configured = StressService::baseUrl;
    FakeHttpServer server;
    std::unique_ptr<HttpUtils> http;
    bool online = true;
    QString checkFailure;
    int checks = 0;
};

// A store over a fresh file, registered while it lives.
struct Store
{
    explicit Store(const QString &name)
    {
        TestSupport::resetRegistry();
        const QString path = TestSupport::sandboxRoot() + u"/stress-" + name + u".sqlite";
        QFile::remove(path);
        auto *sp = new SpService(path);
        QVERIFY(sp->init());
        store = Registry::instance().put<SpService>(sp);
    }
    ~Store() { TestSupport::resetRegistry(); }

    SpService *store = nullptr;
};

// Waits for a task whose Result has no default value, which QCoro::waitFor needs.
template<typename T> Result<T> waitForResult(QCoro::Task<Result<T>> task)
{
    // The lambda captures nothing and takes the task as a parameter, which keeps the task in the
    // coroutine's own frame. The optional supplies the default value and is filled once waitFor
    // returns, so it can be dereferenced.
    const auto kept = [](QCoro::Task<Result<T>> running) -> QCoro::Task<std::optional<Result<T>>> {
        co_return co_await std::move(running);
    };
    return *QCoro::waitFor(kept(std::move(task)));
}

// An answer in the server's shape.
inline QByteArray answerJson(const QString &word, const QString &stressed, double confidence, bool hasStress = true)
{
    const Json answer {{"success", true}, {"original_word", word.toStdString()},
        {"stressed_word", stressed.toStdString()}, {"has_stress", hasStress}, {"confidence", confidence},
        {"source", "server"}, {"alternatives", Json::array()}};
    return QByteArray::fromStdString(answer.dump());
}

} // namespace StressFixture
