/*
 * Maps cache keys to clip paths through an in-memory index backed by a folder of MP3 files, and
 * runs the downloads that fill it. A request tries the index, then the disk, then a download
 * already running for the key. Failing those, it registers itself, waits for the rate limit,
 * checks the folder and calls the supplied download. The result goes into the index and to the
 * requests that joined. Since a coroutine can outlive the manager, members are touched after a
 * wait only once a QPointer shows it still exists.
 */
#include "tts_cache_manager.h"

#include "framework/clock.h"
#include "logging/log_utils.h"
#include "platform/paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include <limits>

namespace {
const QString ttsCacheManagerTag = QStringLiteral("TtsCacheManager");
constexpr qint64 rateWindowMs = 1000;
// The length of an MD5 digest in hex, used to tell clip files from other MP3 files in the folder.
constexpr int keyLength = 32;
} // namespace

QString TtsCacheManager::directory()
{
    return Paths::dataDirectory() + QStringLiteral("/tts_cache");
}

QString TtsCacheManager::rateText(double value)
{
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // A whole number prints without a point, so 1 becomes "1.0" while 0.5 stays as it is. The
    // letters cover exponents, "nan" and "inf", which must not get a suffix.
    if (!text.contains(u'.') && !text.contains(u'e') && !text.contains(u'n') && !text.contains(u'i'))
        text += QStringLiteral(".0");
    return text;
}

QString TtsCacheManager::generateCacheKey(const QString &text, const QString &language, const QString &voice,
                                          double rate)
{
    // For text "hi", language "ru", voice "v" and rate 1 this gives "hi:ru:v:1.0:1.0:1.0". Any
    // change to the format changes the digests, and clips already on disk are no longer found
    // under their old names.
    const QString source = text + u':' + language + u':' + voice + u':' + rateText(rate) + u":1.0:1.0";
    return QString::fromLatin1(QCryptographicHash::hash(source.toUtf8(), QCryptographicHash::Md5).toHex());
}

void TtsCacheManager::onInit()
{
    // The folder scan waits for the next turn of the event loop. Until it has run, isCached still
    // finds clips by looking on disk, but getAudioFromCache misses them.
    if (initCacheDirectory())
        Timers::nextTurn(this, [this] { restoreCacheFromDisk(); });
}

bool TtsCacheManager::initCacheDirectory()
{
    const QString path = directory();
    if (!QFileInfo(path).isDir())
        LogUtils::printLog(ttsCacheManagerTag, u"缓存目录不存在，创建: " + path);
    // The clips here are played as they are: only from a folder of the user's alone.
    if (!Paths::ownFolder(path)) {
        LogUtils::printLog(ttsCacheManagerTag, u" [严重] 缓存目录创建失败: " + path);
        LogUtils::printErrorStack(u"缓存目录初始化失败: 无法创建缓存目录"_qs, LogUtils::currentStack(),
                                  QStringLiteral("TtsCacheManager._initCacheDirectory"));
        return false;
    }
    // Set only once the folder was accepted. While it is unset, ensureCacheDirectoryExists tries
    // the initialisation again.
    m_cacheDirPath = path;
    LogUtils::printLog(ttsCacheManagerTag, u" 缓存目录就绪: " + path);
    return true;
}

void TtsCacheManager::restoreCacheFromDisk()
{
    if (!m_cacheDirPath)
        return;
    QDir dir(*m_cacheDirPath);
    if (!dir.exists())
        return;
    int restored = 0;
    for (const QFileInfo &entry : dir.entryInfoList({QStringLiteral("*.mp3")}, QDir::Files)) {
        const QString key = entry.fileName().remove(QStringLiteral(".mp3"));
        // Only the length of the name is checked, not that it is hex.
        if (key.size() != keyLength)
            continue;
        m_cachedFiles.insert(key, entry.filePath());
        ++restored;
    }
    if (restored > 0)
        LogUtils::printLog(ttsCacheManagerTag, u"从磁盘恢复缓存: " + QString::number(restored) + u" 个文件");
}

bool TtsCacheManager::ensureCacheDirectoryExists()
{
    if (!m_cacheDirPath) {
        LogUtils::printLog(ttsCacheManagerTag, QStringLiteral(" 缓存目录未初始化，尝试重新初始化"));
        if (!initCacheDirectory()) {
            LogUtils::printLog(ttsCacheManagerTag, QStringLiteral("缓存目录初始化失败"));
            return false;
        }
    }
    const QString path = *m_cacheDirPath;
    const bool existed = QFileInfo(path).isDir();
    if (!existed)
        LogUtils::printLog(ttsCacheManagerTag, u" 缓存目录不存在，重新创建: " + path);
    // Checked before each download even if the folder was fine at start, as it can be deleted or
    // replaced while the program runs.
    if (!Paths::ownFolder(path)) {
        LogUtils::printLog(ttsCacheManagerTag, u"缓存目录不可用: " + path);
        return false;
    }
    if (!existed)
        LogUtils::printLog(ttsCacheManagerTag, u" 缓存目录重新创建成功: " + path);
    return true;
}

bool TtsCacheManager::isCached(const QString &key)
{
    if (const auto found = m_cachedFiles.constFind(key); found != m_cachedFiles.constEnd()) {
        // The file may have been deleted behind the index, so a hit counts only if it still
        // exists. A stale entry is dropped and reported as a miss.
        if (QFileInfo::exists(*found))
            return true;
        m_cachedFiles.remove(key);
        return false;
    }
    if (m_cacheDirPath) {
        // Covers clips the index doesn't know yet. Only the .mp3 name is tried; a clip stored
        // under another path is found through the index alone.
        const QString path = *m_cacheDirPath + u'/' + key + u".mp3";
        if (QFileInfo::exists(path)) {
            m_cachedFiles.insert(key, path);
            return true;
        }
    }
    return false;
}

std::optional<QString> TtsCacheManager::getAudioFromCache(const QString &key)
{
    // Unlike isCached, this reads the index only and never searches the folder for an unknown key.
    const auto found = m_cachedFiles.constFind(key);
    if (found == m_cachedFiles.constEnd())
        return std::nullopt;
    if (!QFileInfo::exists(*found)) {
        m_cachedFiles.remove(key);
        return std::nullopt;
    }
    LogUtils::printLog(ttsCacheManagerTag, u"使用缓存音频: " + *found);
    return *found;
}

void TtsCacheManager::cacheAudio(const QString &key, const QString &path)
{
    // Replaces an earlier path for the key. Whether the file exists is checked at lookup, not
    // here.
    m_cachedFiles.insert(key, path);
}

QCoro::Task<std::optional<QString>> TtsCacheManager::getOrDownloadAudio(QString key, Download download)
{
    QPointer self = this;
    if (isCached(key))
        co_return m_cachedFiles.value(key);
    if (const auto running = m_downloadingTasks.constFind(key); running != m_downloadingTasks.constEnd()) {
        LogUtils::printLog(ttsCacheManagerTag, u"[并发控制] 检测到正在下载的任务，等待完成 - cacheKey: " + key);
        // Copied out of the hash before waiting: the entry can be erased meanwhile, which would
        // leave the iterator dangling.
        const Completion<std::optional<QString>> result = running->result;
        co_return co_await result;
    }
    // Registered before the first wait, so requests for the key from now on join this one.
    const Pending own{++m_nextId, {}};
    m_downloadingTasks.insert(key, own);

    co_await enforceRateLimit();
    // The manager is gone, and its hash with it, but joined requests may still be waiting. They
    // are answered through the local copy.
    if (!self) {
        own.result.resolve(std::nullopt);
        co_return std::nullopt;
    }
    if (!ensureCacheDirectoryExists()) {
        LogUtils::printLog(ttsCacheManagerTag, QStringLiteral("缓存目录不可用，下载失败"));
        finish(key, own, std::nullopt);
        co_return std::nullopt;
    }
    const qint64 started = Clock::current().nowMs();
    std::optional<QString> path;
    // An empty function counts as a failed download.
    if (download)
        path = co_await download();
    if (!self) {
        own.result.resolve(path);
        co_return path;
    }
    const QString elapsed = QString::number(Clock::current().nowMs() - started);
    if (path) {
        // Also reached after a cancel, which doesn't stop the download: the clip is still indexed
        // and this caller still gets its path, while joined requests have already received none.
        m_cachedFiles.insert(key, *path);
        LogUtils::printLog(ttsCacheManagerTag, u"[性能追踪] 下载完成 - 耗时: " + elapsed + u"ms, 文件: " + *path);
    } else {
        LogUtils::printLog(ttsCacheManagerTag, u"[性能追踪] 下载失败 - 耗时: " + elapsed + u"ms");
    }
    finish(key, own, path);
    co_return path;
}

void TtsCacheManager::finish(const QString &key, const Pending &own, const std::optional<QString> &path)
{
    own.result.resolve(path); // ignored when a cancel completed it already
    // After a cancel, the same key may belong to a newer request. If download 1 was cancelled and
    // download 2 registered, the end of 1 finds id 2 and leaves that entry alone.
    if (const auto found = m_downloadingTasks.constFind(key); found != m_downloadingTasks.constEnd() && found->id == own.id)
        m_downloadingTasks.erase(found);
}

void TtsCacheManager::dropOldDownloadTimes()
{
    const qint64 now = Clock::current().nowMs();
    m_recentDownloadTimes.removeIf([now](qint64 time) { return now - time > rateWindowMs; });
}

QCoro::Task<> TtsCacheManager::enforceRateLimit()
{
    QPointer self = this;
    dropOldDownloadTimes();
    if (m_recentDownloadTimes.size() >= maxDownloadsPerSecond) {
        // Waits until the oldest start is a full window old. With starts at 0, 100 and 200 ms, a
        // request at 300 ms waits 1000 - (300 - 0) = 700 ms.
        const qint64 waitMs = rateWindowMs - (Clock::current().nowMs() - m_recentDownloadTimes.constFirst());
        if (waitMs >= 1) {
            LogUtils::printLog(ttsCacheManagerTag,
                u"[速率限制] 请求过快，等待 " + QString::number(waitMs) + u"ms（当前速率: "
                    + QString::number(m_recentDownloadTimes.size()) + u"/" + QString::number(maxDownloadsPerSecond)
                    + u" 请求/秒）");
            co_await Timers::sleep(waitMs);
            if (!self)
                co_return;
            dropOldDownloadTimes();
        }
    }
    // Records when the wait ended, not when the request arrived, since that is when the download
    // may start.
    m_recentDownloadTimes.append(Clock::current().nowMs());
}

QCoro::Task<> TtsCacheManager::clearCache()
{
    if (m_cacheDirPath && QFileInfo(*m_cacheDirPath).isDir()) {
        // On failure the index is kept; entries whose files did go are dropped at their next
        // lookup.
        if (!QDir(*m_cacheDirPath).removeRecursively() || !QDir().mkpath(*m_cacheDirPath)) {
            LogUtils::printLog(ttsCacheManagerTag, u"缓存清理失败: 无法重建 " + *m_cacheDirPath);
            co_return;
        }
    }
    m_cachedFiles.clear();
    LogUtils::printLog(ttsCacheManagerTag, QStringLiteral("缓存清理完成"));
}

void TtsCacheManager::cancelAllDownloadingTasks()
{
    const qsizetype count = m_downloadingTasks.size();
    for (const Pending &pending : std::as_const(m_downloadingTasks))
        pending.result.resolve(std::nullopt);
    // With the entries gone, the next request for a key starts a download of its own instead of
    // joining a cancelled one.
    m_downloadingTasks.clear();
    LogUtils::printLog(ttsCacheManagerTag, u"取消所有正在进行的下载任务: " + QString::number(count) + u" 个任务");
}
