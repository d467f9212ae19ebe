#include "painted_picture.h"

#include "kept_pictures.h"

#include <QCache>
#include <QCoreApplication>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGRendererInterface>

#include <cmath>
#include <memory>

namespace {
struct SharedPicture
{
    QImage image;
    int users = 0;
};

// Pictures are made while the scene graph syncs, which a threaded render loop
// runs on the render thread of each window.
QMutex sharedMutex;
QHash<QString, SharedPicture> &sharedPictures()
{
    static QHash<QString, SharedPicture> pictures;
    return pictures;
}

// Shared pictures that no item shows any more, least recently released first
// out, within a budget of bytes: a page opened again shows its background and
// shadows without painting them again, which was most of its first frame's sync.
QCache<QString, QImage> &recentPictures()
{
    static QCache<QString, QImage> recent(PaintedPicture::recentPictureBudget);
    return recent;
}

// A picture over the budget is not kept (the cache refuses it).
void keepRecent(const QString &key, const QImage &image)
{
    recentPictures().insert(key, new QImage(image), image.sizeInBytes());
}

QImage takeRecent(const QString &key)
{
    const std::unique_ptr<QImage> taken(recentPictures().take(key));
    return taken ? *taken : QImage();
}

bool texturesKeepTheirImage(QQuickWindow *window)
{
    QSGRendererInterface *renderer = window->rendererInterface();
    return renderer && renderer->graphicsApi() == QSGRendererInterface::Software;
}
} // namespace

PaintedPicture::PaintedPicture(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
}

PaintedPicture::~PaintedPicture()
{
    releaseShared();
}

int PaintedPicture::sharedPictureCount()
{
    const QMutexLocker lock(&sharedMutex);
    return int(sharedPictures().size());
}

qsizetype PaintedPicture::recentPictureBytes()
{
    const QMutexLocker lock(&sharedMutex);
    return recentPictures().totalCost();
}

void PaintedPicture::dropRecentPictures()
{
    const QMutexLocker lock(&sharedMutex);
    recentPictures().clear();
}

void PaintedPicture::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

void PaintedPicture::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    const bool shown = (change == ItemVisibleHasChanged && value.boolValue)
                       || (change == ItemOpacityHasChanged && value.realValue > 0);
    if (shown && m_paintWhenShown)
        update();
}

QString PaintedPicture::fullKey(qreal ratio, const QString &content) const
{
    // The size itself too: paint() draws at the item's size, which a fraction may part from the pixels'.
    return QString::fromLatin1(metaObject()->className()) + u' ' + QString::number(width()) + u'x'
           + QString::number(height()) + u'@' + QString::number(ratio)
           + (antialiasing() ? u" smooth "_qs : u" plain "_qs) + content;
}

QImage PaintedPicture::paintImage(QSize pixels, qreal ratio)
{
    const QString kept = keptPictureKey();
    if (kept.isEmpty())
        return paintFresh(pixels, ratio);
    // Another Qt may rasterise otherwise, another release paint otherwise.
    const QString key = fullKey(ratio, kept) + u" qt " + QLatin1String(qVersion()) + u" release "
                        + QCoreApplication::applicationVersion();
    const QString prefix = QString::fromLatin1(metaObject()->className()).toLower();
    QImage image = KeptPictures::load(prefix, key, pixels, ratio);
    if (image.isNull()) {
        image = paintFresh(pixels, ratio);
        KeptPictures::store(prefix, key, image);
    }
    return image;
}

QImage PaintedPicture::paintFresh(QSize pixels, qreal ratio)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    if (antialiasing())
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    paint(&painter);
    return image;
}

void PaintedPicture::cutRoundedCorners(QPainter *painter, const QRectF &box, qreal radius)
{
    QPainterPath corners;
    corners.addRect(box);
    QPainterPath outline;
    outline.addRoundedRect(box, radius, radius);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setCompositionMode(QPainter::CompositionMode_Clear);
    painter->fillPath(corners.subtracted(outline), Qt::transparent);
    painter->restore();
}

QImage PaintedPicture::picture(qreal ratio)
{
    const QSize pixels(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
    if (pixels.isEmpty())
        return {};
    m_paintingPicture = true;
    QImage image = paintImage(pixels, ratio);
    m_paintingPicture = false;
    return image;
}

QImage PaintedPicture::sharedImage(const QString &key, QSize pixels, qreal ratio)
{
    if (key != m_sharedKey)
        releaseShared();
    const QMutexLocker lock(&sharedMutex);
    QHash<QString, SharedPicture> &pictures = sharedPictures();
    auto found = pictures.find(key);
    if (found == pictures.end()) {
        QImage image = takeRecent(key);
        found = pictures.insert(key, {image.isNull() ? paintImage(pixels, ratio) : image, 0});
    }
    // Asked again for the picture it holds (a new window, a lost texture): no second use.
    if (m_sharedKey.isEmpty()) {
        m_sharedKey = key;
        ++found->users;
    }
    return found->image;
}

void PaintedPicture::releaseShared()
{
    if (m_sharedKey.isEmpty())
        return;
    const QMutexLocker lock(&sharedMutex);
    QHash<QString, SharedPicture> &pictures = sharedPictures();
    auto held = pictures.find(std::exchange(m_sharedKey, QString()));
    if (held != pictures.end() && --held->users <= 0) {
        keepRecent(held.key(), held->image);
        pictures.erase(held);
    }
}

QSGNode *PaintedPicture::updatePaintNode(QSGNode *node, UpdatePaintNodeData *)
{
    if (!isVisible() || opacity() <= 0) {
        m_paintWhenShown = true;
        return node;
    }
    m_paintWhenShown = false;
    // A new node per picture: the node that owns the old texture takes it
    // along, whatever this Qt's setTexture does with an owned one.
    delete node;
    QQuickWindow *win = window();
    const qreal ratio = win ? win->effectiveDevicePixelRatio() : 1.0;
    const QSize pixels(int(std::ceil(width() * ratio)), int(std::ceil(height() * ratio)));
    if (!win || pixels.isEmpty()) {
        releaseShared();
        return nullptr;
    }

    const QString content = texturesKeepTheirImage(win) ? pictureKey() : QString();
    QImage image;
    if (content.isEmpty()) {
        releaseShared();
        image = paintImage(pixels, ratio);
    } else {
        image = sharedImage(fullKey(ratio, content), pixels, ratio);
    }
    QSGImageNode *picture = win->createImageNode();
    picture->setOwnsTexture(true);
    picture->setTexture(win->createTextureFromImage(image));
    picture->setFiltering(QSGTexture::Linear);
    picture->setRect(QRectF(0, 0, pixels.width() / ratio, pixels.height() / ratio));
    return picture;
}
