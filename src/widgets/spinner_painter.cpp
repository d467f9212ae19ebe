/*
 * Draws an open arc with round ends, sized by the item's width and centred in the item, and asks
 * for a repaint when the colour really changes.
 */
#include "spinner_painter.h"

#include <QPainter>

#include <numbers>

SpinnerPainter::SpinnerPainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void SpinnerPainter::setColor(const QColor &color)
{
    if (m_color == color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
    update();
}

void SpinnerPainter::paint(QPainter *painter)
{
    const double w = width(), h = height();
    // Leaves 3 pixels on each side, while the pen reaches 1.5 beyond the radius: a width of 40
    // gives a radius of 17.
    const double radius = (w - 6) / 2;
    if (radius <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(m_color, 3, Qt::SolidLine, Qt::RoundCap));
    painter->setBrush(Qt::NoBrush);
    const QRectF circle(w / 2 - radius, h / 2 - radius, 2 * radius, 2 * radius);
    // From three o'clock, 2.5 radians clockwise (Qt counts angles anticlockwise).
    constexpr double sweepDegrees = 2.5 * 180 / std::numbers::pi;
    // Qt takes sixteenths of a degree, negative for clockwise: about 143.24 degrees become -2291.
    painter->drawArc(circle, 0, -int(sweepDegrees * 16));
}
