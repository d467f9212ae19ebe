#pragma once

#include "widgets/painted_picture.h"

#include <QColor>
#include <QImage>
#include <qqmlintegration.h>

// The soft shadow of a rounded box, drawn behind it. It reaches `margin`
// beyond the box on every side, so fill the box with negative margins:
//   BoxShadow { id: s; anchors.fill: card; anchors.margins: -s.margin; ... }
// Repaints only when an input or the size changes (the software scene graph
// has no shader effects, so shadows are painted). On screen it is drawn from
// one piece just larger than its corners, whose middle row and column stretch
// over the long sides: a card's shadow costs its corners, not its area.
class BoxShadow : public PaintedPicture
{
    Q_OBJECT
    QML_ELEMENT
    // The base class's own "added in 2.0" would hide the type from this 1.0 module.
    QML_ADDED_IN_VERSION(1, 0)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY changed)
    Q_PROPERTY(qreal blurRadius READ blurRadius WRITE setBlurRadius NOTIFY changed)
    Q_PROPERTY(qreal offsetX READ offsetX WRITE setOffsetX NOTIFY changed)
    Q_PROPERTY(qreal offsetY READ offsetY WRITE setOffsetY NOTIFY changed)
    Q_PROPERTY(int margin READ margin NOTIFY changed)

public:
    explicit BoxShadow(QQuickItem *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    qreal blurRadius() const { return m_blur; }
    void setBlurRadius(qreal blur);
    qreal offsetX() const { return m_offsetX; }
    void setOffsetX(qreal offset);
    qreal offsetY() const { return m_offsetY; }
    void setOffsetY(qreal offset);

    int margin() const;
    void paint(QPainter *painter) override;

    // What a shadow is drawn from: its picture with `extra` columns (rows)
    // fewer, which repeating the middle one (`middle`) `extra` more times
    // gives back; larger than the box by `margin` on every side.
    struct Piece
    {
        QImage image;
        int margin = 0;
        QPoint middle;
        QSize extra;
    };
    static Piece renderPiece(QSizeF size, qreal radius, qreal blur, const QColor &color);
    // Where the piece's parts go in the whole shadow, in its pixels: in each
    // direction up to the middle line, the middle line repeated, the rest.
    struct Cell
    {
        QRect source;
        QRect target;
    };
    static QList<Cell> cells(const Piece &piece);
    // A rounded box of `size` in `color`, blurred; the image is larger than
    // the box by the returned margin on every side.
    static QImage render(QSizeF size, qreal radius, qreal blur, const QColor &color, int *margin);
    // Blurs the alpha of an ARGB32 `mask` as a shadow of blur radius `blur` is
    // blurred (colour channels are cleared). Leave `blur` + 1 pixels of room.
    static void blurAlpha(QImage &mask, qreal blur);
    // render() without its shortcut for long sides: what it must match.
    static QImage renderWhole(QSizeF size, qreal radius, qreal blur, const QColor &color, int margin);

protected:
    QSGNode *updatePaintNode(QSGNode *node, UpdatePaintNodeData *data) override;

private:
    // The width of each of the three box passes that make up a blur.
    static int boxRadius(qreal blur);

    QColor m_color = QColor(0, 0, 0, 40);
    qreal m_radius = 0;
    qreal m_blur = 8;
    qreal m_offsetX = 0;
    qreal m_offsetY = 2;
};
