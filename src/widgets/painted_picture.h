#pragma once

#include "framework/memory_release.h"

#include <QImage>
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
//
// Items that name the same picture (pictureKey, the same class, size in
// device pixels and ratio) on the software scene graph show one image, painted
// by the first of them. Once the last item that shows it is gone it joins the
// recent pictures (at most recentPictureBudget bytes, the oldest go first),
// which an item naming it again takes instead of painting. On
// other scene graphs the texture lets go of its image once uploaded, so there
// each item paints its own.
//
// A picture whose painting costs more than reading it back (a face opened for
// a few glyphs) names keptPictureKey: once painted it is kept in the cache
// folder, and a later run with the same key, size and ratio shows the file
// without calling paint().
class PaintedPicture : public QQuickItem
{
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit PaintedPicture(QQuickItem *parent = nullptr);
    ~PaintedPicture() override;

    // Paints the item in its own coordinates (the device pixel ratio is
    // applied); antialiasing follows the item's `antialiasing`.
    virtual void paint(QPainter *painter) = 0;

    // The item painted at its size at `ratio` device pixels per logical one,
    // the same painting the screen shows (a shared picture, at its own
    // ratio); null while it has no size.
    QImage picture(qreal ratio);

    // Clears what lies outside `box`'s corners rounded by `radius`, smooth
    // edged: painted last, it costs less than a clip path on every layer,
    // whose edge is not smooth.
    static void cutRoundedCorners(QPainter *painter, const QRectF &box, qreal radius);

    // How many shared pictures are held (by items still showing them).
    static int sharedPictureCount();
    static constexpr qsizetype recentPictureBudget = MemoryRelease::recentPicturesBytes;
    static qsizetype recentPictureBytes();
    static void dropRecentPictures();

Q_SIGNALS:
    // An input of paint() changed: the subclasses' properties notify it.
    void changed();

protected:
    // An input of paint() set: a new value notifies and paints again.
    template<typename T> void set(T &member, const T &value)
    {
        if (member == value)
            return;
        member = value;
        Q_EMIT changed();
        update();
    }

    // Every input of paint() other than the size and antialiasing; empty:
    // the picture is this item's alone.
    virtual QString pictureKey() const { return {}; }
    // Every input of paint() other than the size and antialiasing, worked out
    // without what paint() itself opens; empty: the picture is not kept.
    virtual QString keptPictureKey() const { return {}; }
    // Whether paint() is painting picture() (a share), not the screen.
    bool paintingPicture() const { return m_paintingPicture; }

    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *data) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    // The picture from the kept file, or painted (and then kept).
    QImage paintImage(QSize pixels, qreal ratio);
    QImage paintFresh(QSize pixels, qreal ratio);
    // The class, the size and ratio, antialiasing and `content`.
    QString fullKey(qreal ratio, const QString &content) const;
    QImage sharedImage(const QString &key, QSize pixels, qreal ratio);
    void releaseShared();

    // The shared picture this item holds; empty when none.
    QString m_sharedKey;
    bool m_paintWhenShown = false;
    bool m_paintingPicture = false;
};
