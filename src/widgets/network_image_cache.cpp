/*
 * Serves pictures from files named by a hash of their address and downloads those missing or too
 * old. fetch() checks the address, then the disk, then the downloads already running, and only
 * then starts download(), which repeats attempt() and hands the received bytes to keep(). The
 * coroutines share m_inFlight, where an entry stands for a running download that later callers
 * wait on. After a wait, a QPointer is tested before members are used again.
 */
#include "network_image_cache.h"

#include "base/app_utils.h"
#include "framework/clock.h"
#include "logging/log_utils.h"
#include "platform/paths.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSaveFile>

#include <memory>

#include <QCoroNetworkReply>

namespace {
const QString networkImageCacheTag = QStringLiteral("NetworkImageCache");

const QString tooLargeError = QStringLiteral("图片过大");

// Applied to the requested address and to each redirect target alike.
bool isWebAddress(const QUrl &url)
{
    return url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") && !url.host().isEmpty();
}
} // namespace

NetworkImageCache &NetworkImageCache::instance()
{
    static NetworkImageCache *cache = new NetworkImageCache;
    return *cache;
}

// One client for every picture: redirects are checked one by one and a body is capped as it streams.
NetworkImageCache::NetworkImageCache(QObject *parent) : QObject(parent), m_network(new QNetworkAccessManager(this))
{
    // Under this policy a redirect is followed only after redirectAllowed() is emitted, which
    // attempt() does once the target has passed its check.
    m_network->setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
}

QUrl NetworkImageCache::resolve(const QString &address)
{
    return QUrl(AppUtils::appendHost(address.trimmed()));
}

QString NetworkImageCache::directory() const
{
    return Paths::appDirectory() + QStringLiteral("/image_cache");
}

QString NetworkImageCache::fileFor(const QUrl &url) const
{
    // The query is hashed too, so addresses differing only there get separate files. The hex
    // digest is a valid file name whatever the address contains.
    const QByteArray key = QCryptographicHash::hash(url.toEncoded(), QCryptographicHash::Sha1).toHex();
    return directory() + u'/' + QString::fromLatin1(key);
}

std::optional<QString> NetworkImageCache::freshFile(const QUrl &url) const
{
    const QString path = fileFor(url);
    const QFileInfo info(path);
    if (!info.isFile())
        return std::nullopt;
    const qint64 age = Clock::current().nowMs() - info.lastModified().toMSecsSinceEpoch();
    // A negative age means the file's time lies ahead of the clock, as after the clock was set
    // back; such a copy counts as stale. So does one aged exactly 604,800,000 ms.
    if (age < 0 || age >= maxAgeMs)
        return std::nullopt;
    return path;
}

void NetworkImageCache::clear()
{
    // A running download is not stopped and may still store its picture afterwards.
    QDir(directory()).removeRecursively();
}

QCoro::Task<Result<QString>> NetworkImageCache::fetch(QString address)
{
    const QUrl url = resolve(address);
    if (!isWebAddress(url))
        co_return Result<QString>::failure(QStringLiteral("不支持的图片地址"));
    if (std::optional<QString> kept = freshFile(url))
        co_return *kept;
    const QString key = QString::fromUtf8(url.toEncoded());
    // There is no co_await between this lookup and the insert below, so a second caller on the
    // same thread cannot slip in and start its own download.
    if (const auto running = m_inFlight.constFind(key); running != m_inFlight.constEnd()) {
        // Copied out because the entry is removed before the waiters are woken.
        const Completion<Result<QString>> shared = *running;
        co_return co_await shared;
    }
    const Completion<Result<QString>> done;
    m_inFlight.insert(key, done);
    QPointer<NetworkImageCache> self = this;
    Result<QString> result = co_await download(url);
    // Removed before resolving, so a woken caller that asks again starts afresh instead of joining
    // a finished download.
    if (self)
        m_inFlight.remove(key);
    done.resolve(result);
    co_return result;
}

QCoro::Task<Result<QString>> NetworkImageCache::download(QUrl url)
{
    QPointer<NetworkImageCache> self = this;
    QString lastError;
    // Counts from 0 through retries, so there are up to four tries: the first and three repeats.
    for (int attemptNo = 0; attemptNo <= retries; ++attemptNo) {
        if (attemptNo > 0) {
            co_await Timers::sleep(retryDelayMs);
            if (!self)
                co_return Result<QString>::failure(QStringLiteral("已取消"));
        }
        const Result<QByteArray> bytes = co_await attempt(url);
        if (!self)
            co_return Result<QString>::failure(QStringLiteral("已取消"));
        // Only the transfer is repeated: bytes that are no picture or cannot be written end the
        // download with keep()'s failure.
        if (bytes)
            co_return keep(url, *bytes);
        lastError = bytes.error();
        if (lastError == tooLargeError)
            break; // it will not get smaller
    }
    LogUtils::printLog(
        networkImageCacheTag, u"图片加载失败: " + url.toDisplayString(QUrl::RemoveQuery) + u"，" + lastError);
    co_return Result<QString>::failure(lastError);
}

QCoro::Task<Result<QByteArray>> NetworkImageCache::attempt(const QUrl &url)
{
    QNetworkRequest request(url);
    // Limits the time without any progress, not the whole transfer.
    request.setTransferTimeout(timeoutMs);
    request.setMaximumRedirectsAllowed(5);
    QNetworkReply *raw = m_network->get(request);
    QPointer<QNetworkReply> reply = raw;
    // An abort looks like any other network error afterwards; this flag lets download() recognise
    // an oversized picture and stop trying.
    const auto tooLarge = std::make_shared<bool>(false);
    connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl &target) {
        if (isWebAddress(target))
            Q_EMIT reply->redirectAllowed();
        else
            reply->abort();
    });
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply, tooLarge](qint64 received, qint64 total) {
        // The total is -1 while the server has not declared a length, so the received count is
        // tested as well. A declared length over the cap ends the transfer early.
        if (received > maxBytes || total > maxBytes) {
            *tooLarge = true;
            reply->abort();
        }
    });
    co_await raw;
    // The network manager owns the reply, so it goes when the cache is destroyed.
    if (!reply)
        co_return Result<QByteArray>::failure(QStringLiteral("已取消"));
    reply->deleteLater();
    if (*tooLarge)
        co_return Result<QByteArray>::failure(tooLargeError);
    // Without an HTTP answer the attribute is empty and reads as 0, which fails the range check.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299)
        co_return Result<QByteArray>::failure(reply->errorString());
    co_return reply->readAll();
}

Result<QString> NetworkImageCache::keep(const QUrl &url, const QByteArray &bytes) const
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    // canRead() is a quick test of the format, not a full decode.
    if (bytes.isEmpty() || !reader.canRead())
        return Result<QString>::failure(QStringLiteral("不是图片"));
    const QString path = fileFor(url);
    QSaveFile file(path);
    // The order matters: the folder has to be there before the file is opened. QSaveFile replaces
    // the target only on commit, so a failed write leaves an older copy intact and readers see no
    // half-written picture.
    if (!Paths::ownFolder(directory()) || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()
        || !file.commit()) {
        LogUtils::printLog(networkImageCacheTag, u"图片缓存写入失败: " + path);
        return Result<QString>::failure(QStringLiteral("无法写入缓存"));
    }
    // Ages are measured on the program's clock.
    QFile written(path);
    // ReadWrite keeps the contents; WriteOnly alone would empty the file just saved.
    if (written.open(QIODevice::ReadWrite))
        written.setFileTime(Clock::current().now(), QFileDevice::FileModificationTime);
    return path;
}
