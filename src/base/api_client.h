#pragma once

#include "base/http_utils.h"
#include "base/model/api_response.h"
#include "base/network_utils.h"

#include <QPointer>

#include <QCoroTask>

// What every endpoint returns: the HTTP status (absent when no answer came,
// with the failure in statusText), the envelope with its typed data, and why
// the bytes could not be read when they could not. Endpoints without an
// envelope carry their record in `data` with no status fields.
template<typename T>
struct ApiResult : HttpResponse<ApiResponse<T>>
{
    // A 2xx answer whose envelope says 2000.
    bool isSuccess() const { return this->ok() && this->body && this->body->isSuccess(); }
    // The payload, or nullptr.
    const T *data() const { return this->body && this->body->data ? &*this->body->data : nullptr; }
    // The text for a failure toast: the server's message, else for a request
    // that got no answer the Chinese text of its failure, else `fallback`.
    // Empty for the program's own cancel, which shows nothing.
    QString failureText(const QString &fallback) const
    {
        if (this->body && this->body->message && !this->body->message->isEmpty())
            return *this->body->message;
        if (!this->statusCode)
            return NetworkUtils::getNetworkErrorMessage(this->error);
        return fallback;
    }
};

// The base of API classes: one coroutine per endpoint, each returning an
// ApiResult over the shared client (or the one given, in tests).
//
//   QCoro::Task<ApiResult<UserInfoBean>> MineApi::queryUserInfo() const
//   {
//       return get<UserInfoBean>(u"/api/auth/userInfo"_qs, &UserModelFactory::fromJson);
//   }
//
// A decoder turns the parsed answer into Result<ApiResponse<T>> (the factories
// of base/model, or ApiResponse<T>::object/list/simple). The API object may be
// gone before the answer comes: the call keeps what it needs.
class ApiClient
{
public:
    // nullptr: the shared client.
    explicit ApiClient(HttpUtils *http = nullptr) : m_http(http ? http : HttpUtils::instance()) {}

    HttpUtils *http() const { return m_http; }

protected:
    template<typename T, typename Decode>
    QCoro::Task<ApiResult<T>> get(QString path, Decode decode, HttpGetArgs args = {}) const
    {
        return send<T>(m_http, QByteArrayLiteral("GET"), std::move(path), {}, std::move(decode), {}, std::move(args));
    }
    template<typename T, typename Decode>
    QCoro::Task<ApiResult<T>> post(QString path, Json body, Decode decode, HttpPostArgs args = {}) const
    {
        return send<T>(m_http, QByteArrayLiteral("POST"), std::move(path), std::move(body), std::move(decode),
                       std::move(args), {});
    }

private:
    template<typename T, typename Decode>
    static QCoro::Task<ApiResult<T>> send(QPointer<HttpUtils> http, QByteArray method, QString path, Json body,
                                          Decode decode, HttpPostArgs postArgs, HttpGetArgs getArgs)
    {
        ApiResult<T> result;
        if (!http) {
            result.statusText = QStringLiteral("网络客户端不可用");
            co_return result;
        }
        if (method == "GET")
            static_cast<HttpResponse<ApiResponse<T>> &>(result) =
                co_await http->get(std::move(path), std::move(decode), std::move(getArgs));
        else
            static_cast<HttpResponse<ApiResponse<T>> &>(result) =
                co_await http->post(std::move(path), std::move(body), std::move(decode), std::move(postArgs));
        co_return result;
    }

    QPointer<HttpUtils> m_http;
};
