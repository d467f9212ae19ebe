#include "painted_picture.h"

#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QSGImageNode>

#include <cmath>

PaintedPicture::PaintedPicture(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents);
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
    if (!win || pixels.isEmpty())
        return nullptr;

    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        if (antialiasing())
            painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing
                                   | QPainter::SmoothPixmapTransform);
        paint(&painter);
    }
    QSGImageNode *picture = win->createImageNode();
    picture->setOwnsTexture(true);
    picture->setTexture(win->createTextureFromImage(image));
    picture->setFiltering(QSGTexture::Linear);
    picture->setRect(QRectF(0, 0, pixels.width() / ratio, pixels.height() / ratio));
    return picture;
}
