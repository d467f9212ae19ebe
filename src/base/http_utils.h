#pragma once

#include "base/api.h"
#include "base/http_response.h"
#include "base/request_options.h"
#include "framework/result.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

class ClientSession;
class QNetworkAccessManager;
class QNetworkReply;

// The result type that a decoder yields: Result<T> → T.
template<typename Decode>
using DecodedType = typename ResultValue<std::invoke_result_t<Decode, const std::optional<Json> &>>::type;

// Named arguments of HttpUtils::get and post.
struct HttpGetArgs
{
    QString contentType{}; // empty: "application/json; charset=utf-8"
};
struct HttpPostArgs
{
    QString contentType{};
    std::optional<RequestOptions> options{};
    QUrlQuery query{};
    std::function<void(int percent)> uploadProgress{};
    // Sent in place of the JSON body (a multipart form); such a body is not logged.
    std::optional<QByteArray> rawBody{};
};

// The one client of the application server. It adds the session and device
// headers (to the origin of its base address and the origins of
// `Options::headerServers` only), logs every answer and every request left
// without one to the log file with credentials masked and bodies cut to a few
// KB, retries a failed call twice (2 s and 4 s later) while the network is up
// (Qt itself never sends a POST again: three tries are three posts; a
// request marked RequestOptions::sendOnce is tried again only when it surely
// never left),
// and tells SessionEvents when the application server answers 2001, 2002 or
// 2004 for the current session. The same client, with a per-request base
// address, also talks to other servers: those see none of the headers, unless
// they are header servers. A redirect of a server that gets the headers to
// another origin is not followed: the call ends as a failed HTTP request,
// without retry.
class HttpUtils : public QObject
{
    Q_OBJECT

public:
    using NetworkCheck = std::function<QCoro::Task<bool>()>;

    static constexpr std::chrono::milliseconds defaultTimeout{30'000};

    struct Options
    {
        // The application server's base address; empty: Api::baseUrl.
        QString applicationServer{};
        // Where the headers come from; none: the headers go with empty values.
        std::shared_ptr<ClientSession> session{};
        // Other servers whose requests carry the headers too, by origin: the
        // stress server, which the program's configuration names.
        QStringList headerServers{Api::stressBaseUrl()};
        NetworkCheck networkCheck{}; // default: resolve the reachability host
        // The bound of each attempt, from sending to the last byte.
        std::chrono::milliseconds timeout = defaultTimeout;
    };

    using GetArgs = HttpGetArgs;
    using PostArgs = HttpPostArgs;

    explicit HttpUtils(QObject *parent = nullptr);
    explicit HttpUtils(Options options, QObject *parent = nullptr);
    ~HttpUtils() override;

    // The shared client that API classes are built over.
    static HttpUtils *instance();

    // GET baseUrl() + path; `decoder` turns the answer into T.
    template<typename Decode>
    auto get(QString path, Decode decoder, GetArgs args = {}) -> QCoro::Task<HttpResponse<DecodedType<Decode>>>
    {
        HttpAnswer answer = co_await send(makeCall("GET", std::move(path), {}, args.contentType, {}, {}, {}));
        co_return decode<DecodedType<Decode>>(std::move(answer), decoder);
    }

    // POST a JSON body (an empty object when there are no parameters).
    template<typename Decode>
    auto post(QString path, Json body, Decode decoder, PostArgs args = {})
        -> QCoro::Task<HttpResponse<DecodedType<Decode>>>
    {
        Call call = makeCall("POST", std::move(path), args.rawBody ? std::nullopt : std::optional<Json>(body),
                             args.contentType, args.options, args.query, args.uploadProgress);
        if (args.rawBody)
            call.body = *args.rawBody;
        HttpAnswer answer = co_await send(std::move(call));
        co_return decode<DecodedType<Decode>>(std::move(answer), decoder);
    }

    // The application server in force: a switch (DataObserveManager) moves
    // the session headers with it.
    QString baseUrl() const { return m_baseUrl; }
    void setBaseUrl(const QString &baseUrl);
    bool isApplicationServer(const QUrl &url) const;
    // The application server or a header server.
    bool sendsHeadersTo(const QUrl &url) const;
    // The application root gives the shared client the program's session.
    void setSession(std::shared_ptr<ClientSession> session) { m_options.session = std::move(session); }

    static constexpr int maxRetries = 2;
    static constexpr qint64 slowAnswerMs = 5000;
    // Characters of an answer's body that its log line keeps.
    static constexpr qsizetype loggedBodyMax = 4096;
    static inline const QString jsonContentType = QStringLiteral("application/json; charset=utf-8");

    // The log line of an answer whose body could not be read.
    static void logDecodeFailure(const QUrl &url, const QString &error);

Q_SIGNALS:
    // A request failed without any answer (no connection, time-out).
    void requestUnanswered();

private:
    struct Call
    {
        QByteArray method;
        QUrl url;
        QString path;
        QByteArray body;
        QString contentType;
        std::function<void(int)> uploadProgress;
        // The session the first attempt went out in; retries keep it.
        std::optional<quint64> epoch;
        bool sessionEndReported = false; // one call reports an ended session once
        int attemptNumber = 1; // 1 for the first try, 2 and 3 for the retries
        bool sendOnce = false;
    };

    Call makeCall(QByteArray method, QString path, const std::optional<Json> &body, const QString &contentType,
                  const std::optional<RequestOptions> &options, const QUrlQuery &query,
                  std::function<void(int)> uploadProgress) const;
    QCoro::Task<HttpAnswer> send(Call call);
    // `call` belongs to the awaiting send().
    QCoro::Task<HttpAnswer> attempt(Call &call);
    void logAnswer(const Call &call, const QList<QPair<QByteArray, QByteArray>> &requestHeaders,
                   const HttpAnswer &answer, qint64 elapsedMs) const;
    void endSessionIfAsked(Call &call, const std::shared_ptr<ClientSession> &session);
    bool closing() const { return m_closing; }

    template<typename T, typename Decode>
    static HttpResponse<T> decode(HttpAnswer answer, const Decode &decoder)
    {
        HttpResponse<T> response;
        static_cast<HttpAnswer &>(response) = std::move(answer);
        if (response.bodyBytes.isEmpty())
            return response;
        Result<T> decoded = decoder(response.decoderInput());
        if (decoded) {
            response.body = std::move(decoded.value());
            if constexpr (requires { response.body->dataError; })
                response.decodeError = response.body->dataError;
        } else {
            response.decodeError = decoded.error();
            logDecodeFailure(response.url, decoded.error());
        }
        return response;
    }

    Options m_options;
    QString m_baseUrl;
    // The application server's one client reads its bytes itself: headers, retries and logs sit on it.
    QNetworkAccessManager *m_network;
    QSet<QNetworkReply *> m_inFlight;
    int m_baseUrlObserver = 0;
    bool m_closing = false;
};
