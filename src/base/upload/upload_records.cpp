#include "upload_records.h"

#include <QFileInfo>
#include <QMimeDatabase>

PickedFile PickedFile::fromPath(const QString &path)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    return {path, QFileInfo(path).fileName(), type.isDefault() ? QString() : type.name()};
}
