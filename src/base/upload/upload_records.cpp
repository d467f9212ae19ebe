/*
 * Fills a picked file's record from its path and turns upload results into JSON.
 */
#include "upload_records.h"

#include <QFileInfo>
#include <QMimeDatabase>

PickedFile PickedFile::fromPath(const QString &path)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    // Qt's default type means the extension matched nothing, so it is stored as unknown.
    return {path, QFileInfo(path).fileName(), type.isDefault() ? QString() : type.name()};
}

Json ImageStorageInfo::toJson() const
{
    return Json{{"backendStorageUrl", toStdString(backendStorageUrl)},
                {"width", width},
                {"height", height},
                {"fileSize", toStdString(fileSize)}};
}

Json ImgUrlBean::toJson() const
{
    // A default-built Json is null.
    return Json{{"status", status}, {"msg", toStdString(msg)}, {"storage", storage ? storage->toJson() : Json()}};
}
