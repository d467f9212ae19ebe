/*
 * Gets spoken audio from the second speech server in two ways. downloadAudio asks getAudioUrl for
 * the clip's address and then has it fetched into a cache file, while getAudioStream posts the
 * same kind of body to another endpoint and returns the bytes in memory. Both refuse any other
 * engine without a log line, and both build their request through requestBody, so text limits and
 * voice choice are the same. Other failures are logged where they occur and reach the caller as
 * nullopt.
 */
#include "edge_tts_v2_downloader.h"

#include "base/plain_http.h"
#include "framework/clock.h"
#include "logging/log_utils.h"
#include "speech/cloud_speech_http.h"
#include "speech/tts_engine_factory.h"
#include "speech/tts_settings_manager.h"

namespace {
const QString edgeTtsV2DownloaderTag = QStringLiteral("EdgeTtsV2Downloader");

bool asksForMale(const QString &voice)
{
    const QString lower = voice.toLower();
    // "female" contains "male", so it has to be ruled out separately. An empty voice matches
    // nothing and leads to the female default.
    return (lower.contains(u"male") && !lower.contains(u"female")) || voice.contains(u"男");
}

// The request body of both generate endpoints; none (logged) for a text or
// language the server does not take.
std::optional<Json> requestBody(const QString &text, const QString &language, const QString &voice, double rate)
{
    // The size counts UTF-16 units, so a character outside the basic plane counts twice. A text
    // exactly at the limit passes.
    if (text.size() > EdgeTtsV2Downloader::maxTextLength) {
        LogUtils::printLog(edgeTtsV2DownloaderTag, QStringLiteral("Edge TTS V2: 文本长度超过5000字符限制"));
        return std::nullopt;
    }
    const std::optional<QString> chosen = EdgeTtsV2Downloader::getVoice(language, voice);
    if (!chosen) {
        LogUtils::printLog(edgeTtsV2DownloaderTag, u"Edge TTS V2: 不支持的语言: " + language);
        return std::nullopt;
    }
    // May be null; volume and pitch then fall back to 1. The rate comes from the caller instead of
    // the settings.
    const TtsSettingsManager *settings = TtsSettingsManager::to();
    Json body = Json::object();
    body["text"] = toStdString(text);
    body["voice"] = toStdString(*chosen);
    body["rate"] = toStdString(TtsEngineFactory::convertRateToEdgeV2Format(rate, language, text));
    body["volume"] = toStdString(TtsEngineFactory::convertVolumeToEdgeFormat(settings ? settings->volume() : 1));
    body["pitch"] = toStdString(TtsEngineFactory::convertPitchToEdgeFormat(settings ? settings->pitch() : 1));
    return body;
}

// The start time must come from the same Clock, or the difference means nothing.
void logTiming(const QString &step, qint64 startedMs)
{
    LogUtils::printLog(edgeTtsV2DownloaderTag,
        u"[性能追踪] Edge TTS V2 " + step + u"耗时: " + QString::number(Clock::current().nowMs() - startedMs) + u"ms");
}
} // namespace

// A voice with a hyphen is taken as a full voice name and kept if its locale fits the language.
// Otherwise only its male or female hint counts: "ru-RU-DmitryNeural" asked for "zh" holds no such
// hint, so the result is "zh-CN-XiaoxiaoNeural". Languages are matched by prefix, so "zh" and
// "zh-CN" act alike, and "en" gives nullopt.
std::optional<QString> EdgeTtsV2Downloader::getVoice(const QString &language, const QString &voice)
{
    const QString lang = language.toLower();
    if (!voice.isEmpty() && voice.contains(u'-')) {
        const QString lower = voice.toLower();
        if ((lang.startsWith(u"ru") && lower.contains(u"ru-ru")) || (lang.startsWith(u"zh") && lower.contains(u"zh-cn")))
            return voice;
        LogUtils::printLog(
            edgeTtsV2DownloaderTag, u"语音 " + voice + u" 与语言 " + language + u" 不匹配，根据语言重新选择");
    }
    if (lang.startsWith(u"ru"))
        return asksForMale(voice) ? QStringLiteral("ru-RU-DmitryNeural") : QStringLiteral("ru-RU-SvetlanaNeural");
    if (lang.startsWith(u"zh"))
        return asksForMale(voice) ? QStringLiteral("zh-CN-YunxiNeural") : QStringLiteral("zh-CN-XiaoxiaoNeural");
    return std::nullopt;
}

// Only asks the server to generate the clip and returns where it lies; no audio is transferred
// yet.
QCoro::Task<std::optional<QString>> EdgeTtsV2Downloader::getAudioUrl(QString text, QString language, QString voice,
                                                                     double rate)
{
    const std::optional<Json> body = requestBody(text, language, voice, rate);
    if (!body)
        co_return std::nullopt;
    const QString base = CloudSpeechHttp::secondServerBaseUrl();
    const qint64 started = Clock::current().nowMs();
    const HttpAnswer answer =
        co_await PlainHttp::postJson(QUrl(base + u"/api/v1/tts/generate"), *body, timeoutMs);
    // Logged before the answer is judged, so failed requests are timed as well.
    logTiming(QStringLiteral("生成请求"), started);
    const std::optional<Json> result = PlainHttp::jsonAnswer(answer, edgeTtsV2DownloaderTag,
        QStringLiteral("Edge TTS V2 获取URL失败: "), QStringLiteral("Edge TTS V2 请求失败: HTTP "));
    if (!result)
        co_return std::nullopt;
    // The JSON carries a status of its own, so a request that succeeded over HTTP can still report
    // a failed generation here.
    if (PlainHttp::wholeNumberOf(*result, "code") != 200) {
        LogUtils::printLog(edgeTtsV2DownloaderTag, u"Edge TTS V2 生成失败: " + PlainHttp::textOf(*result, "message"));
        co_return std::nullopt;
    }
    const auto data = result->find("data");
    // A missing "data", or one that is not an object, becomes an empty address and ends in the
    // same branch as an empty "audio_url".
    const QString address = data != result->end() && data->is_object() ? PlainHttp::textOf(*data, "audio_url")
                                                                         : QString();
    if (address.isEmpty()) {
        LogUtils::printLog(edgeTtsV2DownloaderTag, QStringLiteral("Edge TTS V2: 返回的音频URL为空"));
        co_return std::nullopt;
    }
    // Resolved against the API root, not against the generate endpoint that was called.
    co_return PlainHttp::resolve(address, base + u"/api/v1");
}

QCoro::Task<std::optional<QString>> EdgeTtsV2Downloader::downloadAudio(QString text, QString language, QString voice,
                                                                       QString key, Tts::TtsEngineType engine,
                                                                       double rate)
{
    if (engine != Tts::TtsEngineType::edgeTtsV2)
        co_return std::nullopt;
    // getAudioUrl has already logged why there is no address.
    const std::optional<QString> address = co_await getAudioUrl(text, language, voice, rate);
    if (!address)
        co_return std::nullopt;
    const qint64 started = Clock::current().nowMs();
    // Named: GCC 12 destroys a braced temporary coroutine argument twice.
    CloudSpeechHttp::ClipMessages messages{
        .error = QStringLiteral("Edge TTS V2 下载失败: "),
        .status = [](const QString &status) -> QString { return u"Edge TTS V2 音频下载失败: HTTP " + status; },
        .check = QStringLiteral("Edge TTS V2 音频下载失败: ")};
    // The time limit applies to this request alone; the one for the address had its own, so the
    // whole call can take about twice as long.
    const std::optional<QString> path = co_await CloudSpeechHttp::fetchClip(
        *address, timeoutMs, key, QStringLiteral(".mp3"), edgeTtsV2DownloaderTag, std::move(messages));
    logTiming(QStringLiteral("音频下载"), started);
    co_return path;
}

// The whole body is awaited and returned in one piece, and nothing is written to the cache.
QCoro::Task<std::optional<QByteArray>> EdgeTtsV2Downloader::getAudioStream(QString text, QString language,
                                                                           QString voice, Tts::TtsEngineType engine,
                                                                           double rate)
{
    if (engine != Tts::TtsEngineType::edgeTtsV2)
        co_return std::nullopt;
    const std::optional<Json> body = requestBody(text, language, voice, rate);
    if (!body)
        co_return std::nullopt;
    const qint64 started = Clock::current().nowMs();
    const HttpAnswer answer = co_await PlainHttp::postJson(
        QUrl(CloudSpeechHttp::secondServerBaseUrl() + u"/api/v1/tts/generate-stream"), *body, timeoutMs);
    logTiming(QStringLiteral("流式请求"), started);
    // Checked from the outside in, so the log tells apart no answer, a wrong status, an empty body
    // and a short one.
    if (!answer.answered()) {
        LogUtils::printLog(edgeTtsV2DownloaderTag, u"Edge TTS V2 获取音频流失败: " + answer.statusText);
        co_return std::nullopt;
    }
    if (!answer.hasStatus(200)) {
        LogUtils::printLog(
            edgeTtsV2DownloaderTag, u"Edge TTS V2 流式接口请求失败: HTTP " + answer.statusCodeText());
        co_return std::nullopt;
    }
    if (answer.bodyBytes.isEmpty()) {
        LogUtils::printLog(edgeTtsV2DownloaderTag, QStringLiteral("Edge TTS V2: 返回的音频流为空"));
        co_return std::nullopt;
    }
    // The same limit as for downloaded clips, so both ways refuse a body under 100 bytes.
    if (answer.bodyBytes.size() < CloudSpeechHttp::minimumAudioBytes) {
        LogUtils::printLog(edgeTtsV2DownloaderTag,
            u"Edge TTS V2: 音频流大小异常 (" + QString::number(answer.bodyBytes.size()) + u" 字节)");
        co_return std::nullopt;
    }
    co_return answer.bodyBytes;
}
