/*
 * Gets a picture's bytes from the file the disk cache supplies or, when there is none or it cannot
 * be opened, from a direct download under the same size limit. The caller learns only that there
 * are no bytes; the reason goes to stderr.
 */
#include "network_image_bytes.h"

#include "base/api.h"
#include "base/plain_http.h"
#include "widgets/network_image_cache.h"

#include <QFile>

#include <cstdio>

namespace {
// To the console only: the cache has logged the picture's own failures.
void console(const QString &line)
{
    std::fputs((line + u'\n').toLocal8Bit().constData(), stderr);
}
} // namespace

namespace NetworkImageBytes {

QString directAddress(const QString &address)
{
    if (address.startsWith(u"http://") || address.startsWith(u"https://"))
        return address;
    // Nothing is put between the two parts, so the slash has to come from one of them.
    return Api::configuredBaseUrl() + address;
}

QCoro::Task<std::optional<QByteArray>> getImageUint8ListFromUrl(QString address)
{
    const Result<QString> kept = co_await NetworkImageCache::instance().fetch(address);
    if (kept) {
        QFile file(*kept);
        if (file.open(QIODevice::ReadOnly))
            co_return file.readAll();
    }
    console(QStringLiteral("从缓存获取失败，尝试直接下载"));
    const QUrl url(directAddress(address));
    // Checked on the completed address, since a relative one takes its scheme from the configured
    // server.
    if (!url.isValid() || (url.scheme() != u"http" && url.scheme() != u"https")) {
        console(u"获取图片Uint8List失败：不支持的图片地址 " + address);
        co_return std::nullopt;
    }
    const HttpAnswer answer = co_await PlainHttp::get(url, directTimeoutMs, PlainHttp::TimeLimit::Exchange);
    if (!answer.answered()) {
        console(u"获取图片Uint8List失败：" + answer.statusText);
        co_return std::nullopt;
    }
    // Stricter than the cache, which accepts any status from 200 to 299.
    if (!answer.hasStatus(200)) {
        console(u"直接下载图片失败，状态码：" + answer.statusCodeText());
        co_return std::nullopt;
    }
    // A poster needs no picture larger than the cache would keep.
    if (answer.bodyBytes.size() > NetworkImageCache::maxBytes) {
        console(QStringLiteral("获取图片Uint8List失败：图片过大"));
        co_return std::nullopt;
    }
    co_return answer.bodyBytes;
}

} // namespace NetworkImageBytes
