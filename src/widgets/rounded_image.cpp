#include "rounded_image.h"

#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>

namespace {
// A resource is decoded once while the application's image cache keeps it:
// every image showing it shares its pixels (the logo is on several pages).
// Local files may change under the same name, so they are read each time.
QImage decodedResource(const QString &path)
{
    const QString key = u"RoundedImage:" + path;
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        pixmap = QPixmap::fromImage(QImage(path));
        if (pixmap.isNull())
            return {};
        QPixmapCache::insert(key, pixmap);
    }
    return pixmap.toImage();
}

// A file read no larger than needed to cover `bound`.
QImage decodedFile(const QString &path, const QSize &bound)
{
    QImageReader reader(path);
    const QSize own = reader.size();
    if (bound.isValid() && own.isValid() && (own.width() > bound.width() || own.height() > bound.height()))
        reader.setScaledSize(own.scaled(bound, Qt::KeepAspectRatioByExpanding));
    return reader.read();
}
} // namespace

RoundedImage::RoundedImage(QQuickItem *parent) : PaintedPicture(parent)
{
    setAntialiasing(true);
}

void RoundedImage::setSource(const QUrl &source)
{
    if (m_source == source)
        return;
    m_source = source;
    decode();
}

void RoundedImage::setDecodeSize(const QSize &size)
{
    if (m_decodeSize == size)
        return;
    m_decodeSize = size;
    Q_EMIT decodeSizeChanged();
    if (m_source.isLocalFile())
        decode();
}

void RoundedImage::decode()
{
    // Only resources and local files: the pictures are small and at hand.
    QString path;
    if (m_source.scheme() == u"qrc")
        path = u':' + m_source.path();
    else if (m_source.isLocalFile())
        path = m_source.toLocalFile();
    m_image = path.isEmpty()    ? QImage()
        : path.startsWith(u':') ? decodedResource(path)
                                : decodedFile(path, m_decodeSize);
    Q_EMIT sourceChanged();
    update();
}

void RoundedImage::setRadius(qreal radius)
{
    if (m_radius == radius)
        return;
    m_radius = radius;
    Q_EMIT radiusChanged();
    update();
}

void RoundedImage::paint(QPainter *painter)
{
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return;
    painter->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, width(), height()), m_radius, m_radius);
    painter->setClipPath(clip);
    // Cover: scale to the larger ratio and centre what overflows.
    const QSizeF scaled = QSizeF(m_image.size()).scaled(size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled.width(),
                        scaled.height());
    painter->drawImage(target, m_image);
}
