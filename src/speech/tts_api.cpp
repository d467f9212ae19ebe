/*
 * Asks the server to voice one text and turns its answer into a typed record. The request writes
 * itself as JSON, post() sends it, and the envelope's reader passes the "data" object to
 * fromJson(). The result goes back to the caller unchanged after logging, failures included, so
 * the caller must check it before using the clip's address.
 */
#include "tts_api.h"

#include "logging/log_utils.h"

namespace {
const QString ttsApiTag = QStringLiteral("TtsApi");

QString flagText(const std::optional<bool> &flag)
{
    // Three outcomes: a flag the server left out reads "null", which keeps it apart from a plain
    // "false".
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

QCoro::Task<ApiResult<TtsSynthesisResponse>> TtsApi::synthesize(TtsSynthesisRequest request) const
{
    LogUtils::printLog(ttsApiTag,
        u"请求TTS合成: text=" + request.text.left(50) + u"..., voice=" + request.voice + u", language="
            + request.languageType);
    const QString path = QStringLiteral("/api/tts/synthesize");
    const ApiResult<TtsSynthesisResponse> result = co_await post(
        path, request.toJson(), Envelope::successFlag([](const std::optional<Json> &json) {
            return ApiResponse<TtsSynthesisResponse>::dataObject(json, &TtsSynthesisResponse::fromJson);
        }));
    // The tests run from the outside in: no answer, a bad HTTP status or missing body, then a
    // refusal or missing data. Only the last branch may dereference result.data().
    if (!result.answered()) {
        LogUtils::printLog(ttsApiTag, u"TTS合成异常: " + result.statusText);
    } else if (!result.ok() || !result.body) {
        LogUtils::printLog(ttsApiTag, u"TTS合成失败: HTTP " + result.statusCodeText());
    } else if (!result.isSuccess() || !result.data()) {
        LogUtils::printLog(ttsApiTag, u"TTS合成失败: " + result.message());
    } else {
        const TtsSynthesisResponse &response = *result.data();
        LogUtils::printLog(ttsApiTag,
            u"TTS合成成功: audioUrl=" + response.audioUrl.value_or(QString()) + u", fromCache="
                + flagText(response.fromCache));
    }
    co_return result;
}
