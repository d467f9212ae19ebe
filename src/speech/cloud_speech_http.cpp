#include "cloud_speech_http.h"

#include "base/api.h"
#include "framework/clock.h"
#include "logging/log_utils.h"
#include "speech/tts_cache_manager.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QDir>
#include <QSaveFile>
#include <QStringDecoder>

#include <QCoroNetworkReply>

#include <memory>

namespace {
QString setting(const char *variable, const char *fallback)
{
    const QByteArray value = qgetenv(variable).trimmed();
    return Api::withoutTrailingSlash(value.isEmpty() ? QString::fromLatin1(fallback) : QString::fromUtf8(value));
}

struct LaterDelete
{
    void operator()(QObject *object) const { object->deleteLater(); }
};

QCoro::Task<HttpAnswer> send(QByteArray method, QUrl url, QByteArray body, qint64 timeoutMs)
{
    QNetworkRequest request(url);
    if (method == "POST")
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    // Each request has a client of its own, so it ends cleanly whoever asked for it.
    std::unique_ptr<QNetworkAccessManager, LaterDelete> network(new QNetworkAccessManager);
    QNetworkReply *reply = method == "POST" ? network->post(request, body) : network->get(request);
    auto timedOut = std::make_shared<bool>(false);
    Timers::after(timeoutMs, reply, [reply, timedOut] {
        *timedOut = true;
        reply->abort();
    });
    co_await reply;
    reply->deleteLater();

    if (*timedOut) {
        HttpAnswer answer;
        answer.url = url;
        answer.statusText = u"请求超时 (" + QString::number(timeoutMs) + u" ms)";
        answer.error = NetworkErrorKind::Timeout;
        co_return answer;
    }
    co_return HttpAnswer::fromReply(reply);
}
} // namespace

namespace CloudSpeechHttp {

QString firstServerBaseUrl()
{
    return setting("QUEYAN_TTS_BASE_URL", "https://tts.queyan.example");
}

QString secondServerBaseUrl()
{
    return setting("QUEYAN_TTS_V2_BASE_URL", "https://tts2.queyan.example");
}

QCoro::Task<HttpAnswer> get(QUrl url, qint64 timeoutMs)
{
    return send(QByteArrayLiteral("GET"), std::move(url), {}, timeoutMs);
}

QCoro::Task<HttpAnswer> postJson(QUrl url, Json body, qint64 timeoutMs)
{
    return send(QByteArrayLiteral("POST"), std::move(url),
                QByteArray::fromStdString(body.dump(-1, ' ', false, Json::error_handler_t::replace)), timeoutMs);
}

std::optional<Json> objectOf(const QByteArray &body)
{
    Json parsed = Json::parse(body.constData(), body.constData() + body.size(), nullptr, false);
    if (!parsed.is_object())
        return std::nullopt;
    return parsed;
}

QString textOf(const Json &object, const char *key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? toQString(it->get<std::string>()) : QString();
}

QString resolve(const QString &address, const QString &base)
{
    return address.startsWith(u"http") ? address : base + address;
}

bool checkAudio(const QByteArray &bytes, const QString &address, const QString &tag, const QString &prefix,
                bool logBody)
{
    if (bytes.isEmpty()) {
        LogUtils::printLog(tag, prefix + u"响应体为空 (URL: " + address + u')');
        return false;
    }
    if (bytes.size() < minimumAudioBytes) {
        LogUtils::printLog(tag, prefix + u"文件大小异常 (" + QString::number(bytes.size()) + u" 字节, URL: " + address
                                    + u')');
        if (logBody) {
            QStringDecoder utf8(QStringDecoder::Utf8);
            const QString text = utf8(bytes);
            if (!utf8.hasError())
                LogUtils::printLog(tag, u"响应内容: " + text);
        }
        return false;
    }
    return true;
}

std::optional<Json> jsonAnswer(const HttpAnswer &answer, const QString &tag, const QString &errorPrefix,
                               const QString &statusPrefix)
{
    if (!answer.statusCode) {
        LogUtils::printLog(tag, errorPrefix + answer.statusText);
        return std::nullopt;
    }
    if (*answer.statusCode != 200) {
        LogUtils::printLog(tag, statusPrefix + QString::number(*answer.statusCode));
        return std::nullopt;
    }
    std::optional<Json> object = objectOf(answer.bodyBytes);
    if (!object)
        LogUtils::printLog(tag, errorPrefix + u"响应不是 JSON 对象");
    return object;
}

QCoro::Task<std::optional<QString>> fetchClip(QString address, qint64 timeoutMs, QString key, QString suffix,
                                              QString tag, ClipMessages messages)
{
    const HttpAnswer audio = co_await get(QUrl(address), timeoutMs);
    if (!audio.statusCode) {
        LogUtils::printLog(tag, messages.error + audio.statusText);
        co_return std::nullopt;
    }
    if (*audio.statusCode != 200) {
        LogUtils::printLog(tag, messages.status(*audio.statusCode));
        co_return std::nullopt;
    }
    if (!checkAudio(audio.bodyBytes, address, tag, messages.check, messages.logBody))
        co_return std::nullopt;
    const std::optional<QString> path = writeClip(key, suffix, audio.bodyBytes, tag);
    if (path && !messages.done.isEmpty())
        LogUtils::printLog(tag, messages.done + *path + u" (" + QString::number(audio.bodyBytes.size()) + u" 字节)");
    co_return path;
}

std::optional<QString> writeClip(const QString &key, const QString &suffix, const QByteArray &bytes,
                                 const QString &tag)
{
    const QString folder = TtsCacheManager::directory();
    const QString path = folder + u'/' + key + suffix;
    QSaveFile file(path);
    if (!QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()
        || !file.commit()) {
        LogUtils::printLog(tag, u"音频文件写入失败: " + path);
        return std::nullopt;
    }
    return path;
}

} // namespace CloudSpeechHttp
