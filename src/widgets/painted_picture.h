#pragma once

#include <QQuickItem>
#include <qqmlintegration.h>

class QPainter;

// A painted item that keeps a single copy of its picture: update() paints
// paint() into a fresh image, hands it to the scene graph as a texture and
// drops it. A QQuickPaintedItem keeps its own canvas, and on the software
// scene graph also a stale copy of it from the first repaint on, which for a
// window-sized background is megabytes held for nothing. A picture that
// cannot be seen (hidden, or at opacity 0 as a splash fading in starts) is
// painted once it can.
class PaintedPicture : public QQuickItem
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit PaintedPicture(QQuickItem *parent = nullptr);

    // Paints the item in its own coordinates (the device pixel ratio is
    // applied); antialiasing follows the item's `antialiasing`.
    virtual void paint(QPainter *painter) = 0;

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *data) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    bool m_paintWhenShown = false;
};
