#include "rounded_image.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>
#include <QQuickWindow>

#include <cmath>

namespace {
// The picture's own size halved as often as it still covers `bound` (empty:
// its own size): a resource shown small (the logo, drawn at a tenth of its
// size) is held small, and images of about the same size share one decode.
QSize coveringSize(const QSize &own, const QSize &bound)
{
    QSize size = own;
    if (!bound.isValid() || bound.isEmpty())
        return size;
    while (size.width() / 2 >= bound.width() && size.height() / 2 >= bound.height()
           && size.width() / 2 > 0 && size.height() / 2 > 0)
        size /= 2;
    return size;
}

// A resource is decoded once at each size while the application's image
// cache keeps it: every image showing it at about that size shares its
// pixels (the logo is on several pages). Local files may change under the
// same name, so they are read each time.
QImage decodedResource(const QString &path, const QSize &own, const QSize &bound)
{
    const QSize size = coveringSize(own, bound);
    const QString key = u"RoundedImage:" + path + u'@' + QString::number(size.width()) + u'x'
                        + QString::number(size.height());
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        QImageReader reader(path);
        if (size != own)
            reader.setScaledSize(size);
        pixmap = QPixmap::fromImage(reader.read());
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

QSize RoundedImage::shownPixels() const
{
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : qApp->devicePixelRatio();
    return QSize(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
}

void RoundedImage::decode()
{
    // Only resources and local files: the pictures are small and at hand.
    QString path;
    if (m_source.scheme() == u"qrc")
        path = u':' + m_source.path();
    else if (m_source.isLocalFile())
        path = m_source.toLocalFile();
    m_resource = path.startsWith(u':') ? path : QString();
    m_ownSize = m_resource.isEmpty() ? QSize() : QImageReader(m_resource).size();
    if (path.isEmpty()) {
        m_image = QImage();
    } else if (m_resource.isEmpty()) {
        m_image = decodedFile(path, m_decodeSize);
    } else if (m_ownSize.isEmpty()) {
        // A format whose header gives no size: decoded at its own.
        m_image = decodedResource(m_resource, {}, {});
        m_ownSize = m_image.isNull() ? QSize() : m_image.size();
    } else {
        // Decoded once the item has its size.
        m_image = shownPixels().isEmpty() ? QImage() : decodedResource(m_resource, m_ownSize, shownPixels());
    }
    Q_EMIT sourceChanged();
    update();
}

void RoundedImage::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    PaintedPicture::geometryChange(newGeometry, oldGeometry);
    if (m_resource.isEmpty() || m_ownSize.isEmpty() || shownPixels().isEmpty())
        return;
    // Decoded again only when the size it is held at changes.
    if (coveringSize(m_ownSize, shownPixels()) == m_image.size())
        return;
    const bool wasReady = ready();
    m_image = decodedResource(m_resource, m_ownSize, shownPixels());
    if (ready() != wasReady)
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
