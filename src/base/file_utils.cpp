/*
 * Tells images and videos by their suffix, works out where a compressed copy goes, and empties the
 * application directory. The folders it hands out are ensured on each call, so one removed by
 * clearExternalCache comes back at the next request.
 */
#include "file_utils.h"

#include "logging/log_write_utils.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Judges by the name alone; the file need not exist. Only the path is lowered, so the suffixes
// must be given in lower case.
bool endsWithAny(const QString &path, std::initializer_list<const char *> suffixes)
{
    const QString lower = path.toLower();
    for (const char *suffix : suffixes) {
        if (lower.endsWith(QLatin1String(suffix)))
            return true;
    }
    return false;
}

QString subDirectory(const QString &name)
{
    const QString dir = FileUtils::getAppDirectory() + u'/' + name;
    Paths::ensureDirectory(dir);
    return dir;
}

// Deletes `info` (a directory with its contents), sparing `keep`. Links are
// deleted themselves, their targets never.
void removeSparing(const QFileInfo &info, const QString &keep)
{
    const QString path = info.absoluteFilePath();
    if (path == keep)
        return;
    // isDir() follows a link to its target, so isSymLink() has to be asked too: without it a link
    // to a directory would be entered and the target's contents deleted.
    if (info.isSymLink() || !info.isDir()) {
        QFile::remove(path);
        return;
    }
    const QDir dir(path);
    const auto entries = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries)
        removeSparing(entry, keep);
    // A directory on the way to `keep` still holds it and stays. The added slash keeps similar
    // names apart: "/a/logs2/x.log" does not spare "/a/logs".
    if (!keep.startsWith(path + u'/'))
        QDir().rmdir(path);
}
} // namespace

QString FileUtils::getAppDirectory()
{
    static QString directory;
    // Computed once, but re-created whenever it has gone (after a cache clear).
    if (directory.isEmpty())
        directory = Paths::appDirectory();
    Paths::ensureDirectory(directory);
    return directory;
}

bool FileUtils::isImage(const QString &path)
{
    return endsWithAny(path, {".jpg", ".jpeg", ".png", ".gif", ".webp", ".bmp"});
}

bool FileUtils::isVideo(const QString &path)
{
    return endsWithAny(path, {".mp4", ".avi", ".wmv", ".rmvb", ".mpg", ".mpeg", ".mov", ".3gp"});
}

bool FileUtils::isWebp(const QString &path)
{
    return endsWithAny(path, {".webp"});
}

Result<QString> FileUtils::getCompressFilePath(const QString &path)
{
    const QString baseName = QFileInfo(path).fileName();
    // The stem ends at the first dot: "trip.part.mov" goes to "trip.mp4" and "a.webp" to "a.png",
    // while "a.b.jpg" keeps its full name.
    const QString stem = baseName.section(u'.', 0, 0);
    if (isImage(path)) {
        const QString name = isWebp(path) ? stem + u".png" : baseName;
        return subDirectory(QStringLiteral("compressImgDir")) + u'/' + name;
    }
    if (isVideo(path))
        return subDirectory(QStringLiteral("compressVideoDir")) + u'/' + stem + u".mp4";
    return Result<QString>::failure(QStringLiteral("不支持的文件格式"));
}

void FileUtils::clearExternalCache()
{
    const QDir dir(getAppDirectory());
    // removeSparing compares this as plain text with absolute paths, so the log is spared only if
    // its path is written in the same form.
    const QString openLog = LogWriteUtils::getIns().logFilePath();
    const auto entries = dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries)
        removeSparing(entry, openLog);
}
