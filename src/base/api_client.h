#pragma once

#include "base/http_utils.h"
#include "base/model/api_response.h"
#include "base/model/envelope.h"
#include "base/network_utils.h"

#include <QPointer>

#include <QCoroTask>

// What became of a call, for callers to switch on instead of reading codes.
enum class ApiOutcome : quint8 {
    Success,      // isSuccess(): the endpoint's policy accepts the answer
    Refused,      // a readable 2xx answer that says no; code() tells why
    SessionEnded, // the same with 2001, 2002 or 2004 (the client has told SessionEvents)
    Network,      // no answer: no connection, TLS, a refused redirect, the program's own cancel
    Timeout,      // no answer in time
    Server,       // an HTTP error status, or an answer that could not be read
};

// What every endpoint returns: the HTTP status (absent when no answer came,
// with the failure in statusText), the envelope with its typed data, why the
// bytes could not be read when they could not, and the endpoint's policy,
// which says what success is (base/model/envelope.h).
template<typename T>
struct ApiResult : HttpResponse<ApiResponse<T>>
{
    ApiPolicy policy = ApiPolicy::Strict;

    // A 2xx answer that says success under the endpoint's policy.
    bool isSuccess() const { return this->ok() && this->body && Envelope::accepts(policy, *this->body); }
    ApiOutcome outcome() const
    {
        if (!this->answered())
            return this->error == NetworkErrorKind::Timeout ? ApiOutcome::Timeout : ApiOutcome::Network;
        if (isSuccess())
            return ApiOutcome::Success;
        if (!this->ok() || !this->body)
            return ApiOutcome::Server;
        return this->body->endsSession() ? ApiOutcome::SessionEnded : ApiOutcome::Refused;
    }
    // The payload, or nullptr (it may come with a failure: a refusal can carry data).
    const T *data() const { return this->body && this->body->data ? &*this->body->data : nullptr; }
    T dataOr(T fallback) const { return data() ? *data() : std::move(fallback); }
    // Why the payload could not be read; empty when it could or there was none.
    QString dataError() const { return this->body ? this->body->dataError : QString(); }
    // The server's message; empty when there is none.
    QString message() const
    {
        return this->body && this->body->message ? *this->body->message : QString();
    }
    std::optional<JsonNumber> code() const { return this->body ? this->body->code : std::nullopt; }
    // For the answers whose codes the caller tells apart (2302: nothing to review).
    bool hasCode(int value) const { return this->body && this->body->hasCode(value); }
    // A refusal that still carries the code of success (2000 with "success"
    // false), for the callers that tell it apart from other refusals.
    bool refusedWithSuccessCode() const
    {
        return outcome() == ApiOutcome::Refused && hasCode(BaseModel::successCode);
    }
    // The code as log text: "null" when there is none.
    QString codeText() const { return this->body ? this->body->codeText() : QStringLiteral("null"); }
    // The text for a failure toast: the server's message, else for a request
    // that got no answer the Chinese text of its failure, else `fallback`.
    // Empty for the program's own cancel, which shows nothing.
    QString failureText(const QString &fallback) const
    {
        if (!message().isEmpty())
            return message();
        if (!this->statusCode)
            return NetworkUtils::getNetworkErrorMessage(this->error);
        return fallback;
    }

    // The same answer with `f` applied to its payload.
    template<typename F>
    auto map(F f) const -> ApiResult<std::invoke_result_t<F, const T &>>
    {
        ApiResult<std::invoke_result_t<F, const T &>> out;
        static_cast<HttpAnswer &>(out) = *this;
        out.decodeError = this->decodeError;
        out.policy = policy;
        if (this->body)
            out.body = this->body->map(std::move(f));
        return out;
    }
};

// The base of API classes: plain values (copyable, no QObject, never in the
// registry), one coroutine per endpoint, each returning an ApiResult over the
// shared client (or the one given, in tests). The endpoint names its policy
// in its decoder:
//
//   QCoro::Task<ApiResult<UserInfoBean>> MineApi::queryUserInfo() const
//   {
//       return get(u"/api/auth/userInfo"_qs, Envelope::strict(&UserModelFactory::fromJson));
//   }
//
// The API object may be gone before the answer comes: the call keeps what it
// needs.
class ApiClient
{
public:
    // nullptr: the shared client.
    explicit ApiClient(HttpUtils *http = nullptr) : m_http(http ? http : HttpUtils::instance()) {}

    HttpUtils *http() const { return m_http; }

protected:
    template<typename T>
    QCoro::Task<ApiResult<T>> get(QString path, ApiDecoder<T> decoder, HttpGetArgs args = {}) const
    {
        return send<T>(m_http, QByteArrayLiteral("GET"), std::move(path), {}, std::move(decoder), {},
                       std::move(args));
    }
    template<typename T>
    QCoro::Task<ApiResult<T>> post(QString path, Json body, ApiDecoder<T> decoder, HttpPostArgs args = {}) const
    {
        return send<T>(m_http, QByteArrayLiteral("POST"), std::move(path), std::move(body), std::move(decoder),
                       std::move(args), {});
    }

    // A post that creates or sends something (RequestOptions::sendOnce).
    template<typename T>
    QCoro::Task<ApiResult<T>> postOnce(QString path, Json body, ApiDecoder<T> decoder, HttpPostArgs args = {}) const
    {
        RequestOptions options = args.options.value_or(RequestOptions{});
        options.sendOnce = true;
        args.options = std::move(options);
        return post<T>(std::move(path), std::move(body), std::move(decoder), std::move(args));
    }

private:
    static Result<std::optional<Json>> parsed(const std::optional<Json> &json) { return json; }

    template<typename T>
    static QCoro::Task<ApiResult<T>> send(QPointer<HttpUtils> http, QByteArray method, QString path, Json body,
                                          ApiDecoder<T> decoder, HttpPostArgs postArgs, HttpGetArgs getArgs)
    {
        ApiResult<T> result;
        result.policy = decoder.policy;
        if (!http) {
            result.statusText = QStringLiteral("网络客户端不可用");
            co_return result;
        }
        HttpResponse<std::optional<Json>> answer;
        if (method == "GET")
            answer = co_await http->get(std::move(path), &parsed, std::move(getArgs));
        else
            answer = co_await http->post(std::move(path), std::move(body), &parsed, std::move(postArgs));
        static_cast<HttpAnswer &>(result) = answer;
        if (!answer.body || !Envelope::reads(decoder.policy, answer.ok(), !answer.body->has_value()))
            co_return result;
        Result<ApiResponse<T>> decoded = decoder.read(*answer.body);
        if (decoded) {
            result.body = std::move(decoded.value());
            result.decodeError = result.body->dataError;
        } else {
            result.decodeError = decoded.error();
            HttpUtils::logDecodeFailure(result.url, decoded.error());
        }
        co_return result;
    }

    QPointer<HttpUtils> m_http;
};
