/*
 * Decodes a picture on a background thread, turns it into a pixmap after the wait and stores it in
 * QPixmapCache. The cache may evict entries at any time, so whoever looks a picture up by keyOf()
 * must be ready for a miss.
 */
#include "image_precache.h"

#include "framework/background_threads.h"

#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QPixmapCache>
#include <QThread>

#include <QCoroThread>

#include <memory>

namespace ImagePrecache {

QString keyOf(const QUrl &image)
{
    return u"precache:" + image.toString();
}

QCoro::Task<Status> decode(QUrl image)
{
    QString path;
    // "qrc:/img/a.png" becomes ":/img/a.png", the form QImageReader opens. A scheme other than qrc
    // or file leaves the path empty.
    if (image.scheme() == u"qrc")
        path = u':' + image.path();
    else if (image.isLocalFile())
        path = image.toLocalFile();
    if (path.isEmpty())
        co_return Status::failure(u"不支持的图片地址: " + image.toString());

    struct Decoded
    {
        QImage image;
        QString error;
    };
    // Held by both the thread's function and this coroutine, so the result lives until both have
    // let go.
    auto decoded = std::make_shared<Decoded>();
    std::unique_ptr<QThread> thread = BackgroundThreads::start([path, decoded] {
        QImageReader reader(path);
        reader.setAutoTransform(true);
        decoded->image = reader.read();
        if (decoded->image.isNull())
            decoded->error = reader.errorString();
    });
    co_await qCoro(thread.get()).waitForFinished();
    if (decoded->image.isNull())
        co_return Status::failure(decoded->error);
    // Pixmaps belong to the interface thread.
    QPixmapCache::insert(keyOf(image), QPixmap::fromImage(decoded->image));
    co_return Status::success();
}

} // namespace ImagePrecache
