/*
 * Fetches the latest marketing poster and reports clicks on it, bringing several answer shapes
 * into one response type. Each request hands the API client a decoder function, which tells the
 * shapes apart and reads them. After the await, the HTTP status has the last word and can replace
 * the decoded body. The decoders return failures as ordinary responses with success false, not as
 * Result errors, so the message and code reach the caller.
 */
#include "marketing_poster_api.h"

#include "logging/log_utils.h"

namespace {
const QString marketingPosterApiTag = QStringLiteral("MarketingPosterApi");

// Calls that pass no data must name T, since nothing else tells the compiler what it is.
template<typename T>
ApiResponse<T> answer(bool success, QString message, std::optional<JsonNumber> code, std::optional<T> data = {})
{
    ApiResponse<T> response;
    response.success = success;
    response.message = std::move(message);
    response.code = code;
    response.data = std::move(data);
    return response;
}

ApiResponse<MarketingPosterModel> posterFailure(const QString &message, std::optional<JsonNumber> code)
{
    return answer<MarketingPosterModel>(false, message, code);
}

// Marks an answer that could not be read, as opposed to a code that the server sent.
const JsonNumber failedCode = JsonNumber::ofInteger(-1);

ApiResponse<MarketingPosterModel> readEnvelope(const Json &body)
{
    Result<BaseModel> status = BaseModel::fromJson(body);
    if (!status)
        return posterFailure(u"获取营销海报失败: " + status.error(), failedCode);
    const Json &data = body.at("data");
    // A refusal by the server keeps its own code and, if there is one, its own message, unlike the
    // read errors, which get failedCode.
    if (!status->isSuccess()) {
        LogUtils::printLog(marketingPosterApiTag, u"业务错误: " + status->message.value_or(QStringLiteral("null")));
        return posterFailure(status->message.value_or(QStringLiteral("获取失败")), status->code);
    }
    // A good status without a poster is still a failure, yet it keeps the server's success code.
    // Callers must therefore test isSuccess() and not the code.
    if (data.is_null())
        return posterFailure(QStringLiteral("暂无营销海报"), status->code);
    Result<MarketingPosterModel> poster = MarketingPosterModel::fromJson(data);
    if (!poster)
        return posterFailure(u"获取营销海报失败: " + poster.error(), failedCode);
    return answer(true, status->message.value_or(QStringLiteral("获取成功")), status->code,
                  std::optional(std::move(poster.value())));
}

Result<ApiResponse<MarketingPosterModel>> readPosterAnswer(const std::optional<Json> &json)
{
    if (!json || !json->is_object())
        return posterFailure(QStringLiteral("获取营销海报失败: 数据不是 JSON 对象"), failedCode);
    if (Envelope::hasEnvelopeKeys(*json))
        return readEnvelope(*json);
    Result<MarketingPosterModel> poster = MarketingPosterModel::fromJson(*json);
    if (!poster)
        return posterFailure(QStringLiteral("数据解析失败"), failedCode);
    LogUtils::printLog(marketingPosterApiTag, u"成功获取营销海报: " + poster->title);
    // A bare poster brings no message or code, so both are supplied here and callers see the same
    // result as from a successful envelope.
    return answer(true, QStringLiteral("获取成功"), JsonNumber::ofInteger(BaseModel::successCode),
                  std::optional(std::move(poster.value())));
}

Result<ApiResponse<bool>> readClickAnswer(const std::optional<Json> &json)
{
    LogUtils::printLog(marketingPosterApiTag, u"点击上报响应: " + ApiResponseLog::maskedText(json));
    // The value goes into the success flag and the data alike, so false reads as a failed response
    // and not as a success that carries false.
    const auto acknowledged = [](bool value) { return answer<bool>(value, {}, std::nullopt, value); };
    if (json && json->is_boolean()) {
        const bool value = json->get<bool>();
        LogUtils::printLog(marketingPosterApiTag, value ? u"海报点击上报成功"_qs : u"海报点击上报失败"_qs);
        return acknowledged(value);
    }
    // There is no bare object form for a click: an object that cannot be read as a status counts
    // as not acknowledged.
    if (json && json->is_object()) {
        Result<BaseModel> status = BaseModel::fromJson(*json);
        if (!status) {
            LogUtils::printLog(marketingPosterApiTag, u"海报点击上报异常: " + status.error());
            return acknowledged(false);
        }
        if (status->isSuccess()) {
            LogUtils::printLog(marketingPosterApiTag, QStringLiteral("海报点击上报成功"));
            return acknowledged(true);
        }
        LogUtils::printLog(marketingPosterApiTag, u"海报点击上报失败: " + status->message.value_or(QStringLiteral("未知错误")));
        return acknowledged(false);
    }
    // Reached without JSON or with a type such as a string, number or array.
    LogUtils::printLog(marketingPosterApiTag, u"海报点击上报响应格式异常: " + ApiResponseLog::maskedText(json));
    return acknowledged(false);
}
} // namespace

QCoro::Task<ApiResult<MarketingPosterModel>> MarketingPosterApi::getLatestPoster() const
{
    HttpPostArgs args;
    args.contentType = QStringLiteral("application/x-www-form-urlencoded");
    args.rawBody = QByteArray();
    ApiDecoder<MarketingPosterModel> decoder{ApiPolicy::SuccessFlag, &readPosterAnswer};
    ApiResult<MarketingPosterModel> result =
        co_await post(QStringLiteral("/api/marketing/posterLatest"), Json(), std::move(decoder), std::move(args));
    // Tested before the general check, which would report 204 as a network failure although it
    // only means that there is no poster.
    if (result.hasStatus(204)) {
        result.body = posterFailure(QStringLiteral("暂无营销海报"), JsonNumber::ofInteger(204));
    } else if (!result.hasStatus(200) || !result.body) {
        LogUtils::printLog(marketingPosterApiTag, u"HTTP错误: " + result.statusCodeText());
        // The status is read only when an answer came, and becomes the code: 500 gives code 500,
        // while no answer leaves the code empty.
        const std::optional<JsonNumber> code =
            result.answered() ? std::optional(JsonNumber::ofInteger(*result.statusCode)) : std::nullopt;
        result.body = posterFailure(QStringLiteral("网络请求失败"), code);
    }
    co_return result;
}

QCoro::Task<ApiResult<bool>> MarketingPosterApi::reportPosterClick(QString posterId) const
{
    LogUtils::printLog(marketingPosterApiTag, u"上报海报点击: " + posterId);
    Json body = MarketingPosterIdRequest{posterId}.toJson();
    ApiDecoder<bool> decoder{ApiPolicy::SuccessFlag, &readClickAnswer};
    ApiResult<bool> result =
        co_await postOnce(QStringLiteral("/api/marketing/posterClick"), std::move(body), std::move(decoder));
    // Any other status overrides what the decoder read, even a true. With 200 the body stays as
    // the decoder left it.
    if (!result.hasStatus(200)) {
        LogUtils::printLog(marketingPosterApiTag, u"点击上报HTTP错误: " + result.statusCodeText());
        result.body = answer<bool>(false, QStringLiteral("点击上报HTTP错误"), std::nullopt, false);
    }
    co_return result;
}
