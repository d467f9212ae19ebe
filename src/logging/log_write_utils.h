#pragma once

#include <QFileInfo>
#include <QList>
#include <QString>

// The log-file writer: one file per run in "log" under the application
// directory, created by the run's first record; the directory keeps at most
// 30 files. A file stops growing at `maxFileBytes`: one notice record, then
// nothing more this run (unless the files are cleared). When the folder
// cannot be used, stderr says so once, until it works again.
class LogWriteUtils
{
public:
    static LogWriteUtils &getIns();

    void init();
    void appendContent(const QString &tagPart, const QString &content);
    // The log directory's entries, unsorted.
    QList<QFileInfo> getLogFileList();
    void clearLogFileList();

    QString logFilePath() const { return m_logFilePath; }
    QString logDirPath() const { return m_logDirPath; }

    // Newest first by status-change time (the order the cleanup uses).
    static void sortNewestFirst(QList<QFileInfo> &entries);

    static constexpr int maxFiles = 30;
    static constexpr qint64 maxFileBytes = 8 * 1024 * 1024;

private:
    LogWriteUtils() = default;
    void ensureFile();
    void initFailed(const QString &reason);
    void reportUnusable(const QString &reason);
    static QByteArray recordText(const QString &tagPart, const QString &content);

    QString m_logFilePath;
    QString m_logDirPath;
    qint64 m_fileBytes = 0;
    bool m_full = false;
    bool m_unusableReported = false;
};
