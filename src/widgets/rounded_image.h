#pragma once

#include "widgets/painted_picture.h"

#include <QImage>
#include <QUrl>
#include <qqmlintegration.h>

// A small picture (a logo, an avatar) scaled to cover its box and clipped to
// rounded corners. `ready` tells whether the picture could be read, so the
// caller can show its own fallback instead.
class RoundedImage : public PaintedPicture
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY sourceChanged)
    // The picture's own size in pixels; empty while it is not ready.
    Q_PROPERTY(QSize imageSize READ imageSize NOTIFY sourceChanged)
    // A local file is decoded just large enough to cover this size (empty:
    // at its own size); a resource at its own size halved while it still
    // covers the item's (once the item has a size).
    Q_PROPERTY(QSize decodeSize READ decodeSize WRITE setDecodeSize NOTIFY decodeSizeChanged)

public:
    explicit RoundedImage(QQuickItem *parent = nullptr);

    QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    // A resource waiting for the item's size counts as ready when it can be read.
    bool ready() const
    {
        return !m_image.isNull() || (!m_resource.isEmpty() && shownPixels().isEmpty() && !m_ownSize.isEmpty());
    }
    QSize imageSize() const { return m_resource.isEmpty() ? m_image.size() : ready() ? m_ownSize : QSize(); }
    QSize decodeSize() const { return m_decodeSize; }
    void setDecodeSize(const QSize &size);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void sourceChanged();
    void radiusChanged();
    void decodeSizeChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void decode();
    QSize shownPixels() const;

    QUrl m_source;
    QSize m_decodeSize;
    QImage m_image;
    // A resource: its path, and its own size as its header gives it.
    QString m_resource;
    QSize m_ownSize;
    qreal m_radius = 0;
};
