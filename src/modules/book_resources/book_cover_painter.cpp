/*
 * Paints a book cover in three layers: a diagonal gradient, the chosen line work, then the rounded
 * corners. paint() reads the colours, pattern and radius from the properties, and pictureKey()
 * turns the same values into a text that identifies the picture.
 */
#include "book_cover_painter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {
// Linear mix of each channel, alpha included: t = 0 gives from, t = 1 gives to. Red 0.8 towards
// 0.2 at t = 0.3 gives 0.8 - 0.6 * 0.3 = 0.62.
QColor mixed(const QColor &from, const QColor &to, double t)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
                            float(from.greenF() + (to.greenF() - from.greenF()) * t),
                            float(from.blueF() + (to.blueF() - from.blueF()) * t),
                            float(from.alphaF() + (to.alphaF() - from.alphaF()) * t));
}
} // namespace

BookCoverPainter::BookCoverPainter(QQuickItem *parent) : PaintedPicture(parent)
{
    setAntialiasing(true);
}

void BookCoverPainter::paint(QPainter *painter)
{
    const QRectF box(0, 0, width(), height());
    if (box.isEmpty())
        return;
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0, m_color);
    fill.setColorAt(0.6, mixed(m_color, m_darkColor, 0.3));
    fill.setColorAt(1, m_darkColor);
    painter->fillRect(box, fill);
    if (m_pattern == Rings)
        paintRings(painter, box.size(), m_lineColor);
    else
        paintStripes(painter, box.size(), m_lineColor);
    // Has to come last, so that the gradient and the line work are both cut to the corners.
    cutRoundedCorners(painter, box, m_radius);
}

// The centre and the curve scale with the box, but the radii are fixed: in a box of 100 by 140 the
// circles sit round (50, 42), and the largest reaches from x = 0 to x = 100.
void BookCoverPainter::paintRings(QPainter *painter, QSizeF size, const QColor &color)
{
    const qreal w = size.width();
    const qreal h = size.height();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(color, 1.5));
    const QPointF centre(w * 0.5, h * 0.3);
    for (const qreal r : {20.0, 35.0, 50.0})
        painter->drawEllipse(centre, r, r);
    QPainterPath curve(QPointF(w * 0.2, h * 0.8));
    curve.quadTo(QPointF(w * 0.5, h * 0.7), QPointF(w * 0.8, h * 0.85));
    painter->setPen(QPen(color, 1.0));
    painter->drawPath(curve);
    painter->restore();
}

// Each stripe shifts left by the full height on its way down, so the tops must run on to w + h to
// fill the bottom right corner. With w = 100 and h = 40 the last top starts at x = 120 and ends at
// 80 to 90 on the bottom edge.
void BookCoverPainter::paintStripes(QPainter *painter, QSizeF size, const QColor &color)
{
    const qreal w = size.width();
    const qreal h = size.height();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(color);
    // Each stripe 10 wide and 20 apart, running down to the left.
    for (qreal x = -h; x < w + h; x += 20)
        painter->drawPolygon(QPolygonF {{x, 0}, {x + 10, 0}, {x + 10 - h, h}, {x - h, h}});
    painter->restore();
}

// A new property that changes what paint() draws must be added here too, or covers that differ in
// it would get the same key.
QString BookCoverPainter::pictureKey() const
{
    return QStringList {m_color.name(QColor::HexArgb), m_darkColor.name(QColor::HexArgb),
                        m_lineColor.name(QColor::HexArgb), QString::number(int(m_pattern)), QString::number(m_radius)}
        .join(u'|');
}
