#include "tts_api.h"

#include "logging/log_utils.h"

namespace {
const QString tag = QStringLiteral("TtsApi");

QString flagText(const std::optional<bool> &flag)
{
    return flag ? (*flag ? QStringLiteral("true") : QStringLiteral("false")) : QStringLiteral("null");
}
} // namespace

Json TtsSynthesisRequest::toJson() const
{
    Json out = Json::object();
    out["text"] = toStdString(text);
    out["voice"] = toStdString(voice);
    out["languageType"] = toStdString(languageType);
    out["forceRegenerate"] = forceRegenerate;
    return out;
}

Result<TtsSynthesisResponse> TtsSynthesisResponse::fromJson(const Json &json)
{
    return decodeRecord<TtsSynthesisResponse>([&] {
        const JsonReader r(json);
        TtsSynthesisResponse response;
        response.audioUrl = r.text("audioUrl");
        response.fromCache = r.boolean("fromCache");
        return response;
    });
}

QCoro::Task<std::optional<TtsSynthesisResponse>> TtsApi::synthesize(TtsSynthesisRequest request) const
{
    LogUtils::printLog(tag, u"请求TTS合成: text=" + request.text.left(50) + u"..., voice=" + request.voice
                                + u", language=" + request.languageType);
    const ApiResult<TtsSynthesisResponse> result = co_await post<TtsSynthesisResponse>(
        QStringLiteral("/api/tts/synthesize"), request.toJson(), [](const std::optional<Json> &json) {
            Result<ApiResponse<TtsSynthesisResponse>> decoded =
                ApiResponse<TtsSynthesisResponse>::object(json, &TtsSynthesisResponse::fromJson);
            // The envelope reads a missing "data" from the whole answer; here it is no record.
            const bool hasData = json && json->is_object() && json->contains("data") && !(*json)["data"].is_null();
            if (decoded && !hasData)
                decoded.value().data.reset();
            return decoded;
        });
    if (!result.statusCode) {
        LogUtils::printLog(tag, u"TTS合成异常: " + result.statusText);
        co_return std::nullopt;
    }
    if (!result.ok() || !result.body) {
        LogUtils::printLog(tag, u"TTS合成失败: HTTP " + QString::number(*result.statusCode));
        co_return std::nullopt;
    }
    if (result.body->success != true || !result.data()) {
        LogUtils::printLog(tag, u"TTS合成失败: " + result.body->message.value_or(QString()));
        co_return std::nullopt;
    }
    const TtsSynthesisResponse &response = *result.data();
    LogUtils::printLog(tag, u"TTS合成成功: audioUrl=" + response.audioUrl.value_or(QString()) + u", fromCache="
                                + flagText(response.fromCache));
    co_return response;
}
