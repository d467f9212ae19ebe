#pragma once

#include "framework/result.h"

#include <QByteArray>
#include <QFuture>
#include <QSize>
#include <QString>

// A picked picture, read whole and checked by its content, not by its name.
struct PictureFile
{
    QByteArray bytes;
    QByteArray format; // as the content says: "png", "jpeg"…
    QSize size;        // upright, as shown
};

namespace PictureFiles {

// Off the UI thread (a FIFO or a device named .png never stalls the window):
// `path` must be a regular file, a link to one included, of at most
// `maxBytes`, whose bytes decode as a picture. The failure's text says why,
// for the log.
QFuture<Result<PictureFile>> read(QString path, qint64 maxBytes);
// The same on the calling thread.
Result<PictureFile> readNow(const QString &path, qint64 maxBytes);

} // namespace PictureFiles
