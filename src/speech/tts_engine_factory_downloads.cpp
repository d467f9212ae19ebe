// The cloud engines' downloads of TtsEngineFactory. Each member reads what it
// needs from the factory and the settings first, so the request goes on
// safely when the factory is gone before the answer.

#include "tts_engine_factory.h"

#include "base/api.h"
#include "base/plain_http.h"
#include "framework/clock.h"
#include "logging/log_utils.h"
#include "speech/cloud_speech_http.h"
#include "speech/edge_tts_v2_downloader.h"
#include "speech/tts_api.h"
#include "speech/tts_settings_manager.h"

#include <algorithm>

namespace {
const QString ttsEngineFactoryDownloadsTag = QStringLiteral("TtsEngineFactory");

using Path = std::optional<QString>;

// Falls back to 1 when no settings manager exists, so a download can still be built without stored
// settings.
double storedVolume()
{
    const TtsSettingsManager *settings = TtsSettingsManager::to();
    return settings ? settings->volume() : 1;
}

// Percent-encoding leaves plain ASCII, so reading it back as Latin-1 loses nothing. The text "a
// b&c" becomes "a%20b%26c", which keeps an ampersand in the spoken text from starting a new query
// parameter.
QString encoded(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// Works in two requests: the first posts the text and gets the address of the finished clip, the
// second fetches that clip under the key. The arguments are taken by value because the coroutine
// goes on after its caller has returned, and references could dangle by then. It uses static
// members of the factory, so it needs no factory object.
QCoro::Task<Path> edgeTtsDownload(QString text, QString language, QString voice, QString key, double rate,
                                  double volume, double pitch)
{
    // An empty result means the language and voice lead to no voice of this service. The download
    // then ends before any request is sent.
    const std::optional<QString> chosen = TtsEngineFactory::getEdgeTtsVoice(language, voice);
    if (!chosen) {
        LogUtils::printLog(ttsEngineFactoryDownloadsTag, u"不支持的语言: " + language);
        co_return std::nullopt;
    }
    Json body = Json::object();
    body["text"] = toStdString(text);
    body["voice"] = toStdString(*chosen);
    body["rate"] = toStdString(TtsEngineFactory::convertRateToEdgeFormat(rate));
    body["volume"] = toStdString(TtsEngineFactory::convertVolumeToEdgeFormat(volume));
    body["pitch"] = toStdString(TtsEngineFactory::convertPitchToEdgeFormat(pitch));
    body["quality"] = "fast";
    const QString base = CloudSpeechHttp::firstServerBaseUrl();
    const HttpAnswer posted = co_await PlainHttp::postJson(QUrl(base + u"/api/tts"), body, 30'000);
    const QString failed = QStringLiteral("Edge TTS请求失败: ");
    const QString error = QStringLiteral("Edge TTS下载失败: ");
    const std::optional<Json> answer = PlainHttp::jsonAnswer(posted, ttsEngineFactoryDownloadsTag, error, failed);
    if (!answer)
        co_return std::nullopt;
    // The type of "data" is checked before it is read as an object. A missing or differently typed
    // field leaves the address empty, and the test below treats that like a refused synthesis.
    const auto data = answer->find("data");
    const QString audioUrl =
        data != answer->end() && data->is_object() ? PlainHttp::textOf(*data, "audio_url") : QString();
    // Without an address there is nothing of this request to fetch.
    if (!PlainHttp::isTrue(*answer, "success") || audioUrl.isEmpty()) {
        LogUtils::printLog(ttsEngineFactoryDownloadsTag, failed + u"200");
        co_return std::nullopt;
    }
    // Named: GCC 12 destroys a braced temporary coroutine argument twice. A
    // failed clip is logged with the synthesis request's status.
    CloudSpeechHttp::ClipMessages messages{.error = error,
                                           .status = [failed](const QString &) -> QString { return failed + u"200"; },
                                           .check = QStringLiteral("Edge TTS音频下载失败: "),
                                           .done = QStringLiteral("Edge TTS下载完成: ")};
    // The address is appended to the base as it stands, so the service has to answer with a path
    // that begins with a slash.
    co_return co_await CloudSpeechHttp::fetchClip(
        base + audioUrl, 30'000, key, QStringLiteral(".mp3"), ttsEngineFactoryDownloadsTag, std::move(messages));
}

// The log lines of a clip download of the application server's services.
CloudSpeechHttp::ClipMessages clipMessages(const QString &failed, const QString &check, const QString &error,
                                           const QString &done, bool logBody)
{
    // The status callback runs after this function has returned, so it holds its own copy of the
    // prefix. A status of "404" is logged as the prefix followed by "HTTP 404".
    return {.error = error,
            .status = [failed](const QString &status) -> QString { return failed + u"HTTP " + status; },
            .check = check,
            .done = done,
            .logBody = logBody};
}

// Asks for the clip's address with a GET request that carries the text in the query, then fetches
// the clip. Unlike the sentence download it has no length limit of its own and sends neither speed
// nor volume.
QCoro::Task<Path> wordsDownload(QString text, QString language, QString voice, QString key)
{
    const QString base = Api::baseUrl;
    QString address = base + u"/api/words-tts/audio-url?word=" + encoded(text);
    // An empty language or voice is left out of the query altogether instead of being sent as a
    // blank value.
    if (!language.isEmpty())
        address += u"&language=" + encoded(language);
    if (!voice.isEmpty())
        address += u"&voiceName=" + encoded(voice);
    LogUtils::printLog(ttsEngineFactoryDownloadsTag, u"请求 WordsTTS: " + address);
    const HttpAnswer answer = co_await PlainHttp::get(QUrl(address), 10'000);
    const std::optional<Json> result = PlainHttp::jsonAnswer(
        answer, ttsEngineFactoryDownloadsTag, QStringLiteral("有道 tts异常: "), QStringLiteral("有道 ttsHTTP失败: "));
    if (!result)
        co_return std::nullopt;
    const qint64 code = PlainHttp::wholeNumberOf(*result, "code");
    // Any one of three signs lets the answer pass: a true "success", code 0 or code 2000. An
    // answer with "success" false and code 2000 goes on, while one with "success" false and code
    // 500 is logged and dropped.
    if (!PlainHttp::isTrue(*result, "success") && code != 0 && code != 2000) {
        LogUtils::printLog(ttsEngineFactoryDownloadsTag,
            u"有道 tts业务失败: " + QString::number(code) + u' ' + PlainHttp::textOf(*result, "message"));
        co_return std::nullopt;
    }
    const QString audioUrl = PlainHttp::textOf(*result, "data");
    if (audioUrl.isEmpty())
        co_return std::nullopt;
    const QString failed = QStringLiteral("有道 tts音频下载失败: ");
    CloudSpeechHttp::ClipMessages messages =
        clipMessages(failed, failed, QStringLiteral("有道 tts异常: "), QStringLiteral("有道 tts下载完成: "), true);
    co_return co_await CloudSpeechHttp::fetchClip(PlainHttp::resolve(audioUrl, base), 15'000, key,
        QStringLiteral(".mp3"), ttsEngineFactoryDownloadsTag, std::move(messages));
}

// Clamps first and then writes exactly two decimals with a dot, whatever the locale. With the
// limits 0.5 and 2.0, a value of 3 gives "2.00", 0.3 gives "0.50" and 1.256 gives "1.26". The low
// limit must not exceed the high one, as std::clamp requires.
QString twoDecimals(double value, double low, double high)
{
    return QString::number(std::clamp(value, low, high), 'f', 2);
}

// Posts the text with its voice settings, reads the clip's address from "data" and fetches it.
// Each way of failing ends in an empty result, so the reason is found in the log alone.
QCoro::Task<Path> sentencesDownload(QString text, QString language, QString voice, QString key, double speed,
                                    double volume)
{
    // The size counts UTF-16 units, so a character outside the basic plane, such as most emoji,
    // counts as two. A text of 2048 units is sent, one of 2049 is refused before any request.
    if (text.size() > 2048) {
        LogUtils::printLog(ttsEngineFactoryDownloadsTag, QStringLiteral("有道句子合成失败: 文本长度超过2048字符"));
        co_return std::nullopt;
    }
    const QString base = Api::baseUrl;
    const QString address = base + u"/api/youdao/tts/sentences";
    Json body = Json::object();
    body["text"] = toStdString(text);
    body["language"] = toStdString(TtsEngineFactory::normalizeYoudaoLanguage(language));
    body["voiceName"] = toStdString(voice);
    // Both numbers travel as strings and are brought into range here: a stored speed of 2.5 goes
    // out as "2.00" and a stored volume of 1 as "1.00".
    body["speed"] = toStdString(twoDecimals(speed, 0.5, 2.0));
    body["volume"] = toStdString(twoDecimals(volume, 0.5, 5.0));
    LogUtils::printLog(ttsEngineFactoryDownloadsTag, u"请求有道句子合成: " + address);
    LogUtils::printLog(ttsEngineFactoryDownloadsTag, u"请求参数: " + toQString(body.dump()));
    const HttpAnswer answer = co_await PlainHttp::postJson(QUrl(address), body, 15'000);
    const std::optional<Json> result = PlainHttp::jsonAnswer(answer, ttsEngineFactoryDownloadsTag,
        QStringLiteral("有道句子下载异常: "), QStringLiteral("有道句子合成HTTP失败: "));
    if (!result)
        co_return std::nullopt;
    // Stricter than the single-word download: a true "success" is required here, and the code
    // serves the log but cannot rescue the answer.
    if (!PlainHttp::isTrue(*result, "success")) {
        const qint64 code = PlainHttp::wholeNumberOf(*result, "code");
        LogUtils::printLog(ttsEngineFactoryDownloadsTag,
            u"有道句子业务失败: errorCode=" + QString::number(code) + u", message="
                + PlainHttp::textOf(*result, "message"));
        // This code comes from the answer's body, not from the HTTP status. It adds a second log
        // line and leaves the result as it is.
        if (code == 401)
            LogUtils::printLog(ttsEngineFactoryDownloadsTag,
                QStringLiteral("有道TTS API认证失败(401)，这是永久性错误，建议检查后端API密钥配置"));
        co_return std::nullopt;
    }
    const QString audioUrl = PlainHttp::textOf(*result, "data");
    if (audioUrl.isEmpty()) {
        LogUtils::printLog(ttsEngineFactoryDownloadsTag, QStringLiteral("有道句子合成失败: 返回的音频URL为空"));
        co_return std::nullopt;
    }
    const QString clip = PlainHttp::resolve(audioUrl, base);
    LogUtils::printLog(ttsEngineFactoryDownloadsTag, u"开始下载音频: " + clip);
    const QString failed = QStringLiteral("有道句子音频下载失败: ");
    CloudSpeechHttp::ClipMessages messages =
        clipMessages(failed, failed, QStringLiteral("有道句子下载异常: "), QStringLiteral("有道句子下载完成: "), true);
    co_return co_await CloudSpeechHttp::fetchClip(
        clip, 20'000, key, QStringLiteral(".mp3"), ttsEngineFactoryDownloadsTag, std::move(messages));
}

// Goes through TtsApi for the synthesis instead of building the request here. The voice and
// language are first mapped to the service's own names, then the returned address is fetched as a
// clip.
QCoro::Task<Path> qwenDownload(QString text, QString language, QString voice, QString key)
{
    TtsSynthesisRequest request;
    request.text = text;
    request.voice = TtsEngineFactory::getQwenVoice(language, voice);
    request.languageType = TtsEngineFactory::mapLangToQwenLanguageType(language);
    LogUtils::printLog(ttsEngineFactoryDownloadsTag,
        u"🔊 [TTS请求] 调用 TtsApi.synthesize - 文本: \"" + text + u"\" (" + QString::number(text.size())
            + u"字符), 语音: " + request.voice);
    // The time covers the synthesis call without the clip download. It is logged before the answer
    // is checked, so failed calls are timed too.
    const qint64 started = Clock::current().nowMs();
    const TtsApi api;
    const ApiResult<TtsSynthesisResponse> result = co_await api.synthesize(request);
    LogUtils::printLog(ttsEngineFactoryDownloadsTag,
        u"[性能追踪] Qwen TTS 合成耗时: " + QString::number(Clock::current().nowMs() - started) + u"ms");
    // A failed call, a missing address and an empty address all count as the same failure, and the
    // order of the tests keeps an absent value from being dereferenced.
    const TtsSynthesisResponse *answer = result.isSuccess() ? result.data() : nullptr;
    if (!answer || !answer->audioUrl || answer->audioUrl->isEmpty()) {
        LogUtils::printLog(ttsEngineFactoryDownloadsTag, QStringLiteral("Qwen TTS 合成失败: 后端返回空结果"));
        co_return std::nullopt;
    }
    CloudSpeechHttp::ClipMessages messages =
        clipMessages(QStringLiteral("Qwen TTS 音频下载失败: "), QStringLiteral("Qwen TTS音频下载失败: "),
                     QStringLiteral("Qwen TTS 下载失败: "), QStringLiteral("Qwen TTS下载完成: "), false);
    // This clip is stored as .wav and gets 60 seconds, where the other downloads here store .mp3
    // and allow 15 to 30 seconds. The address is used without a base, so it has to be complete.
    co_return co_await CloudSpeechHttp::fetchClip(
        *answer->audioUrl, 60'000, key, QStringLiteral(".wav"), ttsEngineFactoryDownloadsTag, std::move(messages));
}
} // namespace

// Not a coroutine itself: it has no co_await or co_return, so its body runs to the end during the
// call. The engine, preference, volume and pitch are therefore those of the moment of the call,
// and a later change does not touch a running download.
QCoro::Task<std::optional<QString>> TtsEngineFactory::downloadAudioFromEdgeTts(QString text, QString language,
                                                                                QString voice, QString key,
                                                                                double rate) const
{
    // Callers that want this service while another engine is selected must raise the preference
    // first, as firstCloudAttempt does. Otherwise they get a finished task with no clip and no log
    // line.
    if (currentEngine() != Tts::TtsEngineType::edgeTts && !preferEdgeTts())
        return []() -> QCoro::Task<Path> { co_return std::nullopt; }();
    const TtsSettingsManager *settings = TtsSettingsManager::to();
    return edgeTtsDownload(std::move(text), std::move(language), std::move(voice), std::move(key), rate,
                           storedVolume(), settings ? settings->pitch() : 1);
}

QCoro::Task<bool> TtsEngineFactory::testEdgeTtsConnection() const
{
    // The lambda captures nothing on purpose of lifetime: its closure is destroyed when this
    // statement ends, while the coroutine may still be waiting for the answer.
    return []() -> QCoro::Task<bool> {
        const HttpAnswer answer =
            co_await PlainHttp::get(QUrl(CloudSpeechHttp::firstServerBaseUrl() + u"/api/test"), 10'000);
        if (!answer.answered()) {
            LogUtils::printLog(ttsEngineFactoryDownloadsTag, u"Edge TTS连接测试失败: " + answer.statusText);
            co_return false;
        }
        // Any other status counts as a failed test and is not logged, whereas a missing answer and
        // a body that is not a JSON object each leave a line.
        if (!answer.hasStatus(200))
            co_return false;
        const std::optional<Json> result = PlainHttp::objectOf(answer.bodyBytes);
        if (!result)
            LogUtils::printLog(
                ttsEngineFactoryDownloadsTag, QStringLiteral("Edge TTS连接测试失败: 响应不是 JSON 对象"));
        co_return result && PlainHttp::isTrue(*result, "success");
    }();
}

// Hands over the engine as it is selected now. There is no check of engine or preference here as
// there is for the first Edge download.
QCoro::Task<std::optional<QString>> TtsEngineFactory::downloadAudioFromEdgeTtsV2(QString text, QString language,
                                                                                  QString voice, QString key,
                                                                                  double rate) const
{
    return EdgeTtsV2Downloader::downloadAudio(std::move(text), std::move(language), std::move(voice), std::move(key),
                                              currentEngine(), rate);
}

// Yields the audio bytes themselves instead of a file path, which is why no cache key is taken.
QCoro::Task<std::optional<QByteArray>> TtsEngineFactory::getEdgeTtsV2AudioStream(QString text, QString language,
                                                                                  QString voice, double rate) const
{
    return EdgeTtsV2Downloader::getAudioStream(std::move(text), std::move(language), std::move(voice),
                                               currentEngine(), rate);
}

QCoro::Task<std::optional<QString>> TtsEngineFactory::downloadAudioFromWordsTtsApi(QString text, QString language,
                                                                                    QString voice, QString key) const
{
    return wordsDownload(std::move(text), std::move(language), std::move(voice), std::move(key));
}

// Speed and volume come from the settings at the time of the call, not from parameters. Without a
// settings manager both are 1, which lies within the ranges the request allows.
QCoro::Task<std::optional<QString>> TtsEngineFactory::downloadAudioFromYoudaoSentences(QString text, QString language,
                                                                                        QString voice,
                                                                                        QString key) const
{
    const TtsSettingsManager *settings = TtsSettingsManager::to();
    return sentencesDownload(std::move(text), std::move(language), std::move(voice), std::move(key),
                             settings ? settings->playbackSpeed() : 1, storedVolume());
}

QCoro::Task<std::optional<QString>> TtsEngineFactory::downloadAudioFromQwenTts(QString text, QString language,
                                                                                QString voice, QString key) const
{
    return qwenDownload(std::move(text), std::move(language), std::move(voice), std::move(key));
}
