#pragma once

#include <QFileInfo>
#include <QList>
#include <QString>

// The log-file writer: one file per run in "log" under the application
// directory, created by the run's first record; the directory keeps at most
// 30 files.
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

private:
    LogWriteUtils() = default;
    void ensureFile();

    QString m_logFilePath;
    QString m_logDirPath;
};
