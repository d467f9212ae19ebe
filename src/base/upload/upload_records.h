#pragma once

#include "base/model/json_fields.h"

#include <QString>

#include <optional>

// A file the user picked: its path, and the name and MIME type the picker reports.
struct PickedFile
{
    QString path;
    QString name;
    QString mimeType; // empty: unknown

    // Name from the path, MIME type by the file's extension.
    static PickedFile fromPath(const QString &path);
};

struct UploaderResult
{
    bool success = false;
    std::optional<QString> url;
};

struct ImageStorageInfo
{
    QString backendStorageUrl;
    double width = 0;
    double height = 0;
    QString fileSize; // MiB with two decimals

    Json toJson() const;
};

struct ImgUrlBean
{
    int status = -1; // 0 success, -1 failure
    QString msg = QStringLiteral("Upload Failed");
    std::optional<ImageStorageInfo> storage;

    static ImgUrlBean failed() { return {}; }
    // "storage" is null unless the upload succeeded.
    Json toJson() const;
};
