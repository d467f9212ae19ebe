/*
 * Supplies the speech servers' base addresses and carries a clip from its address to a file in the
 * cache folder. fetchClip goes through request, status, size check and write in that order, and
 * the first step to fail leaves a log line and ends in nullopt. The cache folder is therefore
 * touched only once the body has passed its checks. Nothing is remembered between calls.
 */
#include "cloud_speech_http.h"

#include "base/api.h"
#include "base/plain_http.h"
#include "logging/log_utils.h"
#include "platform/paths.h"
#include "speech/tts_cache_manager.h"

#include <QDir>
#include <QSaveFile>
#include <QStringDecoder>

namespace {
QString setting(const char *variable, const char *fallback)
{
    // Read on each call; a variable holding only spaces counts as unset. The trailing slash goes
    // because callers append paths that begin with one.
    const QByteArray value = qgetenv(variable).trimmed();
    return Api::withoutTrailingSlash(value.isEmpty() ? QString::fromLatin1(fallback) : QString::fromUtf8(value));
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

bool checkAudio(const QByteArray &bytes, const QString &address, const QString &tag, const QString &prefix,
                bool logBody)
{
    if (bytes.isEmpty()) {
        LogUtils::printLog(tag, prefix + u"响应体为空 (URL: " + address + u')');
        return false;
    }
    // Only the size is judged, not the format: 99 bytes are refused, 100 pass.
    if (bytes.size() < minimumAudioBytes) {
        LogUtils::printLog(tag, prefix + u"文件大小异常 (" + QString::number(bytes.size()) + u" 字节, URL: " + address
                                    + u')');
        if (logBody) {
            // A short body is often an error text worth logging; the decoder's error state keeps
            // binary data out of the log.
            QStringDecoder utf8(QStringDecoder::Utf8);
            const QString text = utf8(bytes);
            if (!utf8.hasError())
                LogUtils::printLog(tag, u"响应内容: " + text);
        }
        return false;
    }
    return true;
}

QCoro::Task<std::optional<QString>> fetchClip(QString address, qint64 timeoutMs, QString key, QString suffix,
                                              QString tag, ClipMessages messages)
{
    const HttpAnswer audio = co_await PlainHttp::get(QUrl(address), timeoutMs);
    if (!audio.answered()) {
        LogUtils::printLog(tag, messages.error + audio.statusText);
        co_return std::nullopt;
    }
    if (!audio.hasStatus(200)) {
        LogUtils::printLog(tag, messages.status(audio.statusCodeText()));
        co_return std::nullopt;
    }
    if (!checkAudio(audio.bodyBytes, address, tag, messages.check, messages.logBody))
        co_return std::nullopt;
    const std::optional<QString> path = writeClip(key, suffix, audio.bodyBytes, tag);
    // A failed write has already been logged by writeClip.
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
    // The order matters, as each step relies on the one before. QSaveFile puts the data under the
    // final name only on commit, so a failed write leaves no partial clip there.
    if (!Paths::ownFolder(folder) || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()
        || !file.commit()) {
        LogUtils::printLog(tag, u"音频文件写入失败: " + path);
        return std::nullopt;
    }
    return path;
}

} // namespace CloudSpeechHttp
