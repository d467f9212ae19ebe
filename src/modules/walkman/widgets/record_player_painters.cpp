/*
 * Paints the turntable's pictures with QPainter: the disc, its arm and the round faces. Each
 * paint() works out its measures from the item's current size, mostly as shares of a radius or
 * width, and stacks its shapes from back to front, so the order of the calls decides what covers
 * what. Each pictureKey() joins the properties its paint() reads; a new property that alters the
 * picture has to enter both.
 */
#include "record_player_painters.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// Scales the alpha the colour already has instead of replacing it, so a transparent colour stays
// transparent: alpha 0.5 faded by 0.5 gives 0.25.
QColor faded(QColor color, qreal opacity)
{
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

QString colourKey(const QColor &color)
{
    // HexArgb keeps the alpha in the key; the plain name would leave it out, and colours differing
    // only in opacity would share a key.
    return color.name(QColor::HexArgb);
}

void fillCircle(QPainter *painter, QPointF centre, qreal radius, const QBrush &brush)
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(brush);
    painter->drawEllipse(centre, radius, radius);
}

// The pen straddles the circle, half its width on either side. A stroke meant to end at radius r
// is therefore drawn at r less half its width.
void strokeCircle(QPainter *painter, QPointF centre, qreal radius, const QColor &color, qreal width)
{
    painter->setPen(QPen(color, width));
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(centre, radius, radius);
}

QRadialGradient radial(QPointF centre, qreal radius, const QColor &inner, const QColor &outer)
{
    QRadialGradient gradient(centre, radius);
    gradient.setColorAt(0, inner);
    gradient.setColorAt(1, outer);
    return gradient;
}

// A point `distance` from `centre` at `degrees`, clockwise on screen from the x axis.
QPointF polar(QPointF centre, qreal distance, qreal degrees)
{
    const qreal radians = degrees * std::numbers::pi / 180;
    return centre + QPointF(distance * std::cos(radians), distance * std::sin(radians));
}
} // namespace

namespace RecordGeometry {
qreal recordSize(bool large)
{
    return large ? 320 : 280;
}

QList<qreal> grooveRadii(qreal radius)
{
    // A disc of radius 144 starts at 50.4 and stops below 135.36, which gives 43 grooves, the last
    // at 134.4. The cap of 110 only takes effect from a radius of about 373.
    QList<qreal> radii;
    for (int i = 0; i < 110; ++i) {
        const qreal r = 0.35 * radius + 2 * i;
        if (r >= 0.94 * radius)
            break;
        radii.append(r);
    }
    return radii;
}

qreal armAngle(bool playing)
{
    return playing ? 18 : 54;
}
} // namespace RecordGeometry

VinylDisc::VinylDisc(QQuickItem *parent) : PaintedPicture(parent)
{
    setAntialiasing(true);
}

void VinylDisc::paint(QPainter *painter)
{
    const qreal side = std::min(width(), height());
    if (side <= 0)
        return;
    const qreal r = side / 2;
    const QPointF c(width() / 2, height() / 2);
    const QColor white(Qt::white);
    const QColor black(Qt::black);

    fillCircle(painter, c, r,
               m_dark ? radial(c, r, black, QColor(0x1E, 0x1E, 0x1E)) : radial(c, r, QColor(0x15, 0x15, 0x15), QColor(0x2A, 0x2A, 0x2A)));
    // The sheen's centre lies up and left of the disc's, so the light falls off unevenly across
    // the vinyl.
    const QPointF sheenCentre = c - QPointF(0.2 * r, 0.2 * r);
    QRadialGradient sheen = radial(sheenCentre, 0.8 * r, faded(white, 0.12), Qt::transparent);
    fillCircle(painter, c, 0.95 * r, sheen);
    strokeCircle(painter, c, r - 1, faded(black, 0.6), 2);

    const QColor groove = m_dark ? white : black;
    // Opacity repeats every 4 grooves and width every 3, so the pattern as a whole repeats every
    // 12: groove 0 is strong and wide, 3 only wide, 4 only strong, 12 like 0 again.
    const QList<qreal> grooves = RecordGeometry::grooveRadii(r);
    for (int i = 0; i < grooves.size(); ++i)
        strokeCircle(painter, c, grooves.at(i), faded(groove, i % 4 == 0 ? 0.16 : 0.1), i % 3 == 0 ? 1.2 : 0.6);

    // The label ends at 0.22 of the radius and the grooves begin at 0.35, so the two never
    // overlap.
    fillCircle(painter, c, 0.22 * r, radial(c, 0.22 * r, faded(m_secondary, 0.95), faded(m_primary, 0.95)));
    strokeCircle(painter, c, 0.19 * r, faded(QColor(0xFF, 0xD7, 0x00), 0.6), 1.5);
    fillCircle(painter, c, 0.12 * r, radial(c, 0.12 * r, faded(white, 0.85), faded(white, 0.65)));

    // The 24 spokes run from 0.4 to 0.88 of the radius, clear of both the label and the rim.
    painter->setPen(QPen(faded(m_primary, 0.08), 0.5));
    for (int degrees = 0; degrees < 360; degrees += 15)
        painter->drawLine(polar(c, 0.4 * r, degrees), polar(c, 0.88 * r, degrees));
    strokeCircle(painter, c, 0.55 * r, faded(m_primary, 0.03), 2);
    strokeCircle(painter, c, 0.70 * r, faded(m_primary, 0.04), 2);
    strokeCircle(painter, c, 0.85 * r, faded(m_primary, 0.05), 2);
    for (int degrees = 0; degrees < 360; degrees += 90)
        fillCircle(painter, polar(c, 0.92 * r, degrees), 3, faded(m_primary, 0.6));

    // QPainter counts angles anticlockwise: -45° clockwise is +45° here.
    const qreal glint = 0.16 * r;
    painter->setPen(QPen(faded(white, 0.5), 2));
    painter->setBrush(Qt::NoBrush);
    // drawArc() takes sixteenths of a degree. The arc starts at the upper right and the negative
    // span sweeps it clockwise through the right to the lower right.
    painter->drawArc(QRectF(c.x() - glint, c.y() - glint, 2 * glint, 2 * glint), 45 * 16, -90 * 16);

    // Only the tip's place scales with the disc; the triangle itself stays 8 wide and 6 high at
    // every size.
    const QPointF tip(c.x(), c.y() - 0.18 * r);
    QPainterPath pointer(tip);
    pointer.lineTo(tip + QPointF(4, 6));
    pointer.lineTo(tip + QPointF(-4, 6));
    pointer.closeSubpath();
    painter->setPen(Qt::NoPen);
    painter->fillPath(pointer, m_primary);

    fillCircle(painter, c, 0.03 * r, radial(c, 0.03 * r, QColor(0xE0, 0xE0, 0xE0), QColor(0x75, 0x75, 0x75)));
}

QString VinylDisc::pictureKey() const
{
    return QStringList {m_dark ? u"dark"_qs : u"light"_qs, colourKey(m_primary), colourKey(m_secondary)}.join(u'|');
}

Tonearm::Tonearm(QQuickItem *parent) : PaintedPicture(parent)
{
    setAntialiasing(true);
}

void Tonearm::paint(QPainter *painter)
{
    // The arm's box starts `pivotRadius` below the item's top.
    const qreal top = pivotRadius;
    const qreal w = width();
    // The headroom is taken off first, so the shares below refer to the arm's box. An item 100 by
    // 208 has its pivot at (80, 8) and its stylus at (20, 168).
    const qreal h = height() - top;
    if (w <= 0 || h <= 0)
        return;
    const QPointF pivot(0.8 * w, top);
    const QPointF stylus(0.2 * w, top + 0.8 * h);
    QPainterPath arm(pivot);
    // The control point lies above the straight line between the two ends, so the arm bows
    // upwards; the curve does not pass through that point.
    arm.quadTo(QPointF(0.5 * w, top + 0.3 * h), stylus);
    QPen pen(faded(m_primary, m_dark ? 0.8 : 0.7), 4);
    pen.setCapStyle(Qt::RoundCap);
    painter->strokePath(arm, pen);
    // Drawn after the arm, so the two discs cover its ends.
    fillCircle(painter, pivot, pivotRadius, faded(m_primary, m_dark ? 0.9 : 0.8));
    fillCircle(painter, stylus, 6, m_primary);
}

QString Tonearm::pictureKey() const
{
    return QStringList {m_dark ? u"dark"_qs : u"light"_qs, colourKey(m_primary)}.join(u'|');
}

RingPicture::RingPicture(QQuickItem *parent) : PaintedPicture(parent)
{
    setAntialiasing(true);
}

void RingPicture::paint(QPainter *painter)
{
    const qreal side = std::min(width(), height());
    if (side <= 0)
        return;
    const QPointF c(width() / 2, height() / 2);
    const qreal r = side / 2;
    // Either colour alone is enough to paint the fill: a transparent middle with a visible edge
    // still gives a ring.
    if (m_fill.alpha() > 0 || m_edge.alpha() > 0) {
        QRadialGradient fill(c, r);
        fill.setColorAt(0, m_fill);
        // QGradient accepts positions from 0 to 1 only, hence the clamp. A stop of 0.5 holds the
        // fill colour over the inner half, and the blend to the edge colour takes the rest.
        fill.setColorAt(std::clamp(m_fillStop, 0.0, 1.0), m_fill);
        fill.setColorAt(1, m_edge);
        fillCircle(painter, c, r, fill);
    }
    if (m_outline.alpha() > 0)
        strokeCircle(painter, c, r - 0.5, m_outline, 1);
}

QString RingPicture::pictureKey() const
{
    return QStringList {colourKey(m_outline), colourKey(m_fill), colourKey(m_edge), QString::number(m_fillStop)}.join(
        u'|');
}
