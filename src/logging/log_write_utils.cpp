/*
 * Appends log records to one text file per run. appendContent asks ensureFile for a usable file,
 * and that runs init when there is no path yet or the file has vanished; init also makes room in
 * the folder. An empty file path is the shared sign that the disk log is unavailable, so the next
 * record tries init again. The printLog calls here are debug lines without the file flag, so they
 * do not come back into this writer.
 */
#include "log_write_utils.h"

#include "framework/clock.h"
#include "logging/log_utils.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>

namespace {
const QString logWriteUtilsTag = QStringLiteral("LogWriteUtils");

// lstat reads the entry itself, so a link is dated by its own change and not its target's. An
// entry that cannot be read gets 0 and sorts as the oldest.
qint64 changeTimeNs(const QFileInfo &info)
{
    struct stat st {};
    if (lstat(QFile::encodeName(info.absoluteFilePath()).constData(), &st) != 0)
        return 0;
    return qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
}

bool removeEntry(const QFileInfo &info)
{
    // A link to a directory has to go as a link: removeRecursively would empty the folder it
    // points to.
    if (info.isDir() && !info.isSymLink())
        return QDir(info.absoluteFilePath()).removeRecursively();
    return QFile::remove(info.absoluteFilePath());
}
} // namespace

LogWriteUtils &LogWriteUtils::getIns()
{
    static LogWriteUtils instance;
    return instance;
}

// Each time is read once before sorting, so the order cannot shift midway. Equal times fall back
// to the name, greater first: on one day a name ending in 10_00_05.txt comes before one ending in
// 10_00_04.txt.
void LogWriteUtils::sortNewestFirst(QList<QFileInfo> &entries)
{
    QList<QPair<qint64, QFileInfo>> keyed;
    keyed.reserve(entries.size());
    for (const QFileInfo &info : entries)
        keyed.append({changeTimeNs(info), info});
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) {
        if (a.first != b.first)
            return a.first > b.first;
        return a.second.fileName() > b.second.fileName();
    });
    entries.clear();
    for (const auto &entry : keyed)
        entries.append(entry.second);
}

void LogWriteUtils::init()
{
    // FileUtils.getAppDirectory, which lives a floor up.
    const QString appDir = Paths::appDirectory();
    Paths::ensureDirectory(appDir);
    if (appDir.isEmpty()) {
        initFailed(QStringLiteral("无法确定应用目录"));
        return;
    }
    const QString dir = appDir + QStringLiteral("/log");
    QDir logDir(dir);
    if (logDir.exists()) {
        QList<QFileInfo> entries = logDir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        // The new file comes on top of these: of exactly 30 entries the one at index 29 is the
        // oldest, and removing it leaves 29 plus the new one. A failed removal does not stop the
        // log.
        if (entries.size() >= maxFiles) {
            sortNewestFirst(entries);
            if (!removeEntry(entries.at(maxFiles - 1)))
                LogUtils::printLog(logWriteUtilsTag, u"日志清理失败: 无法删除 " + entries.at(maxFiles - 1).fileName());
        }
    } else if (!QDir().mkpath(dir)) {
        initFailed(u"无法创建目录 " + dir);
        return;
    }
    // The lines name what the user looked up and what the server answered:
    // for the user's eyes only, whatever the umask.
    constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    QFile::setPermissions(dir, ownerOnly | QFileDevice::ExeOwner);
    const QString path = dir + u'/' + Clock::current().now().toString(QStringLiteral("MM-dd_HH_mm_ss")) + u".txt";
    QFile file(path);
    if (!file.open(QIODevice::Append, ownerOnly) || !file.setPermissions(ownerOnly)) {
        initFailed(path + u": " + file.errorString());
        return;
    }
    // The paths are set only once the file has opened. The size is read rather than taken as 0,
    // because a second init within the same second appends to the same file.
    m_logFilePath = path;
    m_logDirPath = dir;
    m_fileBytes = file.size();
}

void LogWriteUtils::initFailed(const QString &reason)
{
    LogUtils::printLog(logWriteUtilsTag, u"LogWriteUtils 初始化失败: " + reason);
    m_logFilePath.clear();
    m_logDirPath.clear();
    reportUnusable(reason);
}

void LogWriteUtils::reportUnusable(const QString &reason)
{
    // The log cannot say that it is not being written; stderr can, once
    // until the folder works again.
    if (m_unusableReported)
        return;
    m_unusableReported = true;
    const QByteArray line = (u"雀言坊: 日志目录不可用，日志不会写入文件（" + reason + u"）\n").toUtf8();
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
}

void LogWriteUtils::ensureFile()
{
    if (m_logFilePath.isEmpty() || !QFileInfo::exists(m_logFilePath))
        init();
}

void LogWriteUtils::appendContent(const QString &tagPart, const QString &content)
{
    if (m_full)
        return;
    ensureFile();
    if (m_logFilePath.isEmpty()) {
        LogUtils::printLog(logWriteUtilsTag, QStringLiteral("日志写入跳过: 初始化失败"));
        return;
    }
    QByteArray record = recordText(tagPart, content);
    // The limit for records is 8388608 - 256 = 8388352 bytes. A record ending exactly there is
    // written; one that would go past it is replaced by the notice, which fits in the room kept
    // back.
    constexpr qint64 noticeRoom = 256;
    if (m_fileBytes + record.size() > maxFileBytes - noticeRoom) {
        // One notice, then silence: a flood must not fill the disk.
        m_full = true;
        record = recordText(u" - " + logWriteUtilsTag, u"日志文件已达 " + QString::number(maxFileBytes / (1024 * 1024))
                                               + u" MB 上限，本次运行不再写入日志");
    }
    QFile file(m_logFilePath);
    if (!file.open(QIODevice::Append)) {
        LogUtils::printLog(logWriteUtilsTag, u"日志写入失败: " + file.errorString());
        reportUnusable(m_logFilePath + u": " + file.errorString());
        return;
    }
    const qint64 written = file.write(record);
    if (written < 0) {
        LogUtils::printLog(logWriteUtilsTag, u"日志写入失败: " + file.errorString());
        reportUnusable(m_logFilePath + u": " + file.errorString());
        return;
    }
    m_fileBytes += written;
    m_unusableReported = false;
}

// `tagPart` brings its own separator: " - LogWriteUtils" gives a first line such as "10:00:05 tag:
// - LogWriteUtils". The content follows after one space, and a blank line ends the record.
QByteArray LogWriteUtils::recordText(const QString &tagPart, const QString &content)
{
    return (Clock::current().now().toString(QStringLiteral("HH:mm:ss")) + u" tag:" + tagPart + u"\n " + content
            + u"\n\n")
        .toUtf8();
}

QList<QFileInfo> LogWriteUtils::getLogFileList()
{
    // Listing may itself create this run's file, so an entry can appear before anything was
    // logged.
    ensureFile();
    if (m_logDirPath.isEmpty()) {
        LogUtils::printLog(logWriteUtilsTag, QStringLiteral("获取日志文件列表失败: 目录路径为空"));
        return {};
    }
    QDir dir(m_logDirPath);
    if (!dir.exists())
        return {};
    return dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// Deletes the folder itself, not just its files. Forgetting the file path makes the next record
// run init, which creates the folder again.
void LogWriteUtils::clearLogFileList()
{
    m_logFilePath.clear();
    m_full = false; // the user made room: the next record starts a new file
    if (m_logDirPath.isEmpty())
        return;
    QDir dir(m_logDirPath);
    if (dir.exists() && !dir.removeRecursively())
        LogUtils::printLog(logWriteUtilsTag, QStringLiteral("清除日志文件失败: 无法删除日志目录"));
}
