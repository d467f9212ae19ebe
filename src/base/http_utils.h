#pragma once

#include "base/http_response.h"
#include "base/request_options.h"
#include "framework/result.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <optional>
#include <type_traits>

class DeviceInfoUtils;
class QNetworkAccessManager;
class QNetworkReply;
class UserManager;

// The result type that a decoder yields: Result<T> → T.
template<typename R>
struct DecodedValue;
template<typename T>
struct DecodedValue<Result<T>>
{
    using type = T;
};
template<typename Decode>
using DecodedType = typename DecodedValue<std::invoke_result_t<Decode, const std::optional<Json> &>>::type;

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
};

// The one client of the application server. It adds the session and device
// headers (to the application server's own host only), logs every answer
// and every request left without one to the log file with credentials
// masked and bodies cut to a few KB, retries a failed call twice (2 s and
// 4 s later) while the network is up, and ends the session when the server
// answers 2001, 2002 or 2004. The same client, with a base address of
// another host, also talks to other servers: those see none of the headers.
class HttpUtils : public QObject
{
    Q_OBJECT

public:
    using NetworkCheck = std::function<QCoro::Task<bool>()>;

    static constexpr std::chrono::milliseconds defaultTimeout{30'000};

    struct Options
    {
        // The application server: only its scheme, host and port get the
        // session and device headers. Also Api::baseUrl's start value.
        QString applicationServer;
        UserManager *users = nullptr;          // default: UserManager::instance()
        DeviceInfoUtils *deviceInfo = nullptr; // default: DeviceInfoUtils::instance()
        NetworkCheck networkCheck;             // default: resolve the reachability host
        std::chrono::milliseconds timeout = defaultTimeout;
    };

    using GetArgs = HttpGetArgs;
    using PostArgs = HttpPostArgs;

    explicit HttpUtils(QObject *parent = nullptr);
    explicit HttpUtils(Options options, QObject *parent = nullptr);
    ~HttpUtils() override;

    // The shared client that API classes are built over.
    static HttpUtils *instance();

    // GET Api::baseUrl + path; `decoder` turns the answer into T.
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
        HttpAnswer answer = co_await send(makeCall("POST", std::move(path), body, args.contentType, args.options,
                                                   args.query, args.uploadProgress));
        co_return decode<DecodedType<Decode>>(std::move(answer), decoder);
    }

    bool isApplicationServer(const QUrl &url) const;

    static constexpr int maxRetries = 2;
    static constexpr qint64 slowAnswerMs = 5000;
    // Characters of an answer's body that its log line keeps.
    static constexpr qsizetype loggedBodyMax = 4096;
    static inline const QString jsonContentType = QStringLiteral("application/json; charset=utf-8");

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
        int attemptNumber = 1; // 1 for the first try, 2 and 3 for the retries
    };

    Call makeCall(QByteArray method, QString path, const std::optional<Json> &body, const QString &contentType,
                  const std::optional<RequestOptions> &options, const QUrlQuery &query,
                  std::function<void(int)> uploadProgress) const;
    QCoro::Task<HttpAnswer> send(Call call);
    QCoro::Task<HttpAnswer> attempt(Call call);
    void logAnswer(const Call &call, const QList<QPair<QByteArray, QByteArray>> &requestHeaders,
                   const HttpAnswer &answer, qint64 elapsedMs) const;
    void endSessionIfAsked(const HttpAnswer &answer, quint64 sentEpoch);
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
    static void logDecodeFailure(const QUrl &url, const QString &error);

    Options m_options;
    QString m_applicationOrigin;
    QNetworkAccessManager *m_network;
    QSet<QNetworkReply *> m_inFlight;
    std::optional<quint64> m_endedEpoch;
    bool m_closing = false;
};
