#pragma once

#include "framework/result.h"

#include <QString>

// The application directory and what kind of media a path names.
class FileUtils
{
public:
    // The program's own folder for logs and compressed copies, created when missing.
    static QString getAppDirectory();

    static bool isImage(const QString &path);
    static bool isVideo(const QString &path);
    static bool isWebp(const QString &path);

    // Where the compressed copy of `path` goes; fails with "不支持的文件格式".
    static Result<QString> getCompressFilePath(const QString &path);

    // Empties the application directory, sparing the open log file. Links are
    // removed, never followed, so nothing outside the folder is touched.
    static void clearExternalCache();
};
