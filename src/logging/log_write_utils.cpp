#include "log_write_utils.h"

#include "framework/clock.h"
#include "logging/log_utils.h"
#include "platform/paths.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <sys/stat.h>

namespace {
const QString tag = QStringLiteral("LogWriteUtils");

qint64 changeTimeNs(const QFileInfo &info)
{
    struct stat st {};
    if (lstat(QFile::encodeName(info.absoluteFilePath()).constData(), &st) != 0)
        return 0;
    return qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
}

bool removeEntry(const QFileInfo &info)
{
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
        LogUtils::printLog(tag, QStringLiteral("LogWriteUtils 初始化失败: 无法确定应用目录"));
        m_logFilePath.clear();
        m_logDirPath.clear();
        return;
    }
    const QString dir = appDir + QStringLiteral("/log");
    QDir logDir(dir);
    if (logDir.exists()) {
        QList<QFileInfo> entries = logDir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        if (entries.size() >= maxFiles) {
            sortNewestFirst(entries);
            if (!removeEntry(entries.at(maxFiles - 1)))
                LogUtils::printLog(tag, u"日志清理失败: 无法删除 " + entries.at(maxFiles - 1).fileName());
        }
    } else if (!QDir().mkpath(dir)) {
        LogUtils::printLog(tag, u"LogWriteUtils 初始化失败: 无法创建目录 " + dir);
        m_logFilePath.clear();
        m_logDirPath.clear();
        return;
    }
    const QString path = dir + u'/' + Clock::current().now().toString(QStringLiteral("MM-dd_HH_mm_ss")) + u".txt";
    QFile file(path);
    if (!file.open(QIODevice::Append)) {
        LogUtils::printLog(tag, u"LogWriteUtils 初始化失败: " + file.errorString());
        m_logFilePath.clear();
        m_logDirPath.clear();
        return;
    }
    m_logFilePath = path;
    m_logDirPath = dir;
}

void LogWriteUtils::ensureFile()
{
    if (m_logFilePath.isEmpty() || !QFileInfo::exists(m_logFilePath))
        init();
}

void LogWriteUtils::appendContent(const QString &tagPart, const QString &content)
{
    ensureFile();
    if (m_logFilePath.isEmpty()) {
        LogUtils::printLog(tag, QStringLiteral("日志写入跳过: 初始化失败"));
        return;
    }
    QFile file(m_logFilePath);
    if (!file.open(QIODevice::Append | QIODevice::Text)) {
        LogUtils::printLog(tag, u"日志写入失败: " + file.errorString());
        return;
    }
    const QString record = Clock::current().now().toString(QStringLiteral("HH:mm:ss")) + u" tag:" + tagPart
                           + u"\n " + content + u"\n\n";
    if (file.write(record.toUtf8()) < 0)
        LogUtils::printLog(tag, u"日志写入失败: " + file.errorString());
}

QList<QFileInfo> LogWriteUtils::getLogFileList()
{
    ensureFile();
    if (m_logDirPath.isEmpty()) {
        LogUtils::printLog(tag, QStringLiteral("获取日志文件列表失败: 目录路径为空"));
        return {};
    }
    QDir dir(m_logDirPath);
    if (!dir.exists())
        return {};
    return dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

void LogWriteUtils::clearLogFileList()
{
    m_logFilePath.clear();
    if (m_logDirPath.isEmpty())
        return;
    QDir dir(m_logDirPath);
    if (dir.exists() && !dir.removeRecursively())
        LogUtils::printLog(tag, QStringLiteral("清除日志文件失败: 无法删除日志目录"));
}
