/*
 * Draws a background's decorations in translucent tints of two colours, each fainter in dark mode.
 * A setter given a new value notifies and asks for a repaint; paint() then passes the item's state
 * to the static paintDecorations(), which gets all it draws from as arguments. pictureKey() spells
 * out the same three inputs so that the base class can share one image between equal items. An
 * input added to paint() has to enter the key too, or items differing in it would show each
 * other's picture.
 */
#include "modern_background_painter.h"

#include "design/design_tokens.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <QRadialGradient>

#include <array>
#include <cmath>

namespace {
using Opacities = std::array<double, 3>;

// The three opacities apply at the centre, at half the radius and at the rim. The circle is drawn
// with the painter's current pen, so the caller has to switch the pen off first.
void radialCircle(QPainter *painter, QPointF centre, double radius, const QColor &color, const Opacities &opacity)
{
    if (radius <= 0)
        return;
    QRadialGradient gradient(centre, radius);
    for (int i = 0; i < 3; ++i)
        gradient.setColorAt(i * 0.5, withOpacity(color, opacity[i]));
    painter->setBrush(gradient);
    painter->drawEllipse(centre, radius, radius);
}
} // namespace

ModernBackgroundPainter::ModernBackgroundPainter(QQuickItem *parent)
    : PaintedPicture(parent), m_primary(DesignTokens::primary()), m_secondary(DesignTokens::secondary())
{
    setAntialiasing(true);
}

void ModernBackgroundPainter::setIsDarkMode(bool dark)
{
    if (m_isDarkMode == dark)
        return;
    m_isDarkMode = dark;
    Q_EMIT isDarkModeChanged();
    update();
}

void ModernBackgroundPainter::setPrimaryColor(const QColor &color)
{
    if (m_primary == color)
        return;
    m_primary = color;
    Q_EMIT primaryColorChanged();
    update();
}

void ModernBackgroundPainter::setSecondaryColor(const QColor &color)
{
    if (m_secondary == color)
        return;
    m_secondary = color;
    Q_EMIT secondaryColorChanged();
    update();
}

QString ModernBackgroundPainter::pictureKey() const
{
    // HexArgb includes the alpha, so colours that differ only in transparency get different keys.
    return (m_isDarkMode ? u"dark "_qs : u"light "_qs) + m_primary.name(QColor::HexArgb) + u' '
           + m_secondary.name(QColor::HexArgb);
}

void ModernBackgroundPainter::paint(QPainter *painter)
{
    paintDecorations(painter, size(), m_isDarkMode, m_primary, m_secondary);
}

QList<QPointF> ModernBackgroundPainter::dotCentres(QSizeF size)
{
    QList<QPointF> dots;
    // Both upper bounds are exclusive: at a width of 360, x takes 60, 120, 180 and 240. In the
    // column at 120, y = 60 gives 2 + 1 = 3 and a dot, y = 180 gives 2 + 3 = 5 and none. A side of
    // 120 or less yields an empty list.
    for (double x = 60; x < size.width() - 60; x += 60) {
        for (double y = 60; y < size.height() - 60; y += 120) {
            if ((std::lround(x / 60) + std::lround(y / 60)) % 3 == 0)
                dots.append(QPointF(x, y));
        }
    }
    return dots;
}

void ModernBackgroundPainter::paintDecorations(QPainter *painter, QSizeF size, bool dark, const QColor &p,
                                               const QColor &s)
{
    const double w = size.width(), h = size.height();
    if (w <= 0 || h <= 0)
        return;
    // Set here because the painter may come from any caller. The hint, pen and brush stay changed
    // on return.
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);

    // Radii and centre offsets come from the width alone, also downwards.
    radialCircle(painter, QPointF(0.2 * w, 0.2 * w), 0.2 * w, p,
                 dark ? Opacities{0.12, 0.06, 0.02} : Opacities{0.2, 0.1, 0.04});
    // Each of the three circles has its centre one radius away from two edges and so touches them:
    // at a width of 400 this one has radius 100 and centre (300, 100).
    radialCircle(painter, QPointF(w - 0.25 * w, 0.25 * w), 0.25 * w, s,
                 dark ? Opacities{0.1, 0.05, 0.02} : Opacities{0.18, 0.08, 0.03});
    radialCircle(painter, QPointF(w - 0.18 * w, h - 0.18 * w), 0.18 * w, s,
                 dark ? Opacities{0.08, 0.04, 0.01} : Opacities{0.15, 0.07, 0.02});

    // The diamond keeps its size of 80 by 80 on every canvas and hangs on the bottom left corner,
    // centred at (100, h - 100).
    const QPolygonF diamond{QPointF(100, h - 140), QPointF(140, h - 100), QPointF(100, h - 60), QPointF(60, h - 100)};
    QLinearGradient diamondFill(QPointF(60, h - 140), QPointF(140, h - 60));
    diamondFill.setColorAt(0, withOpacity(s, dark ? 0.12 : 0.2));
    diamondFill.setColorAt(1, withOpacity(s, dark ? 0.06 : 0.1));
    painter->setBrush(diamondFill);
    painter->drawPolygon(diamond);

    const QPointF discCentre(0.5 * w, 0.3 * h);
    QRadialGradient discFill(discCentre, 30);
    discFill.setColorAt(0, withOpacity(s, dark ? 0.08 : 0.15));
    discFill.setColorAt(1, withOpacity(s, dark ? 0.03 : 0.06));
    painter->setBrush(discFill);
    painter->drawEllipse(discCentre, 30, 30);

    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(withOpacity(p, dark ? 0.05 : 0.1), 1.0));
    painter->drawLine(QPointF(0, 0.15 * h), QPointF(0.3 * w, 0.15 * h));
    painter->drawLine(QPointF(0.7 * w, 0.85 * h), QPointF(w, 0.85 * h));
    painter->drawLine(QPointF(0.85 * w, 0), QPointF(0.85 * w, 0.4 * h));

    // Without this the dots would be outlined with the pen of the lines.
    painter->setPen(Qt::NoPen);
    painter->setBrush(withOpacity(s, dark ? 0.08 : 0.15));
    for (const QPointF &dot : dotCentres(size))
        painter->drawEllipse(dot, 3, 3);
}
