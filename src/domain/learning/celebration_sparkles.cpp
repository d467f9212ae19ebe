/*
 * Works out and paints the trophy's glow, medal and sparkle burst. The position, turn, scale and
 * opacity of a sparkle depend only on the cycle value, so nothing is kept between frames. The
 * item's two properties schedule a repaint when they change; painting then draws the glow, the
 * medal and last the burst, in the coordinates of a 280-unit square scaled to the item.
 */
#include "celebration_sparkles.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
double clamp01(double value)
{
    return std::clamp(value, 0.0, 1.0);
}

const QColor colours[] = {QColor(0xFF, 0xD7, 0x00), QColor(0xFF, 0xA5, 0x00), QColor(0xFF, 0xB3, 0x47),
                          QColor(0xFF, 0x8C, 0x00)};

// A four-pointed star filling a box of `size` around the origin.
QPainterPath star(double size)
{
    // The curves' control points lie at 0.28 of the radius, close to the centre, which bends the
    // four sides inwards and leaves sharp tips.
    const double r = size / 2;
    const double waist = r * 0.28;
    QPainterPath path;
    path.moveTo(0, -r);
    path.quadTo(waist, -waist, r, 0);
    path.quadTo(waist, waist, 0, r);
    path.quadTo(-waist, waist, -r, 0);
    path.quadTo(-waist, -waist, 0, -r);
    return path;
}

QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(float(clamp01(alpha)));
    return colour;
}
} // namespace

namespace CelebrationSparkles {
QList<Sparkle> at(double t)
{
    QList<Sparkle> sparkles;
    if (t < 0.2)
        return sparkles;
    // Stretches the rest of the cycle to 0..1; at t = 0.6, p is 0.5.
    const double p = (t - 0.2) / 0.8;
    for (int i = 0; i < count; ++i) {
        // Sparkle i starts at i/16 of the burst and all end together at p = 1. The last start is
        // 15/16, so the division below never meets zero. At p = 0.5, sparkle 0 has q = 0.5 and
        // sparkle 8 is just starting.
        const double start = double(i) / count;
        const double q = clamp01((p - start) / (1 - start));
        const double angle = i * 22.5 * std::numbers::pi / 180;
        // The reach itself grows with p: at p = 0.5, sparkle 0 is (100 + 25) * 0.5 = 62.5 units
        // out.
        const double distance = (100 + 50 * p) * q;
        const double centre = squareSize / 2 - iconSize / 2;
        Sparkle sparkle;
        sparkle.topLeft = QPointF(centre + std::cos(angle) * distance, centre + std::sin(angle) * distance);
        sparkle.rotationDegrees = q * 360;
        sparkle.scale = 0.3 + 0.7 * q;
        // Rises to 1 at q = 0.5 and falls back to 0 at q = 1, so the burst has faded out when the
        // cycle restarts. A sparkle not yet started has q = 0 and is invisible too.
        sparkle.opacity = clamp01(clamp01(2 * q) * clamp01(1 - 2 * (q - 0.5)));
        sparkle.color = withAlpha(colours[i % 4], 0.95);
        sparkles.append(sparkle);
    }
    return sparkles;
}
} // namespace CelebrationSparkles

CelebrationIconItem::CelebrationIconItem(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAcceptedMouseButtons(Qt::NoButton);
    connect(this, &CelebrationIconItem::progressChanged, this, [this] { update(); });
    connect(this, &CelebrationIconItem::medalScaleChanged, this, [this] { update(); });
}

void CelebrationIconItem::paint(QPainter *painter)
{
    // The shorter side decides, so a 140-pixel item gives 0.5; an item without a size draws
    // nothing.
    const double unit = std::min(width(), height()) / CelebrationSparkles::squareSize;
    if (unit <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    const QPointF centre(CelebrationSparkles::squareSize / 2, CelebrationSparkles::squareSize / 2);
    const QColor gold(0xFF, 0xD7, 0x00);
    const QColor orange(0xFF, 0xA5, 0x00);

    painter->save();
    painter->scale(unit, unit);
    QRadialGradient glow(centre, 100);
    glow.setColorAt(0, withAlpha(gold, 0.15));
    glow.setColorAt(0.6, withAlpha(orange, 0.08));
    glow.setColorAt(1, Qt::transparent);
    painter->setBrush(glow);
    painter->drawEllipse(centre, 100, 100);

    // The glow above is drawn before this scale, so it keeps its size while the medal grows.
    painter->translate(centre);
    painter->scale(m_medalScale, m_medalScale);
    QRadialGradient shadow(QPointF(0, 8), 95);
    shadow.setColorAt(0.7, withAlpha(gold, 0.45));
    shadow.setColorAt(1, Qt::transparent);
    painter->setBrush(shadow);
    painter->drawEllipse(QPointF(0, 8), 95, 95);
    QLinearGradient medal(QPointF(-75, -75), QPointF(75, 75));
    medal.setColorAt(0, gold);
    medal.setColorAt(0.5, orange);
    medal.setColorAt(1, QColor(0xFF, 0x8C, 0x00));
    painter->setBrush(medal);
    painter->drawEllipse(QPointF(0, 0), 75, 75);
    painter->setBrush(withAlpha(Qt::white, 0.3));
    painter->drawEllipse(QRectF(-75 + 30, -75 + 30, 60, 60));
    painter->restore();

    const QPainterPath shape = star(CelebrationSparkles::iconSize * 0.8);
    for (const Sparkle &sparkle : CelebrationSparkles::at(m_progress)) {
        if (sparkle.opacity <= 0)
            continue;
        // Each sparkle starts from the item's own transform; restore also undoes its opacity
        // before the next one.
        painter->save();
        painter->scale(unit, unit);
        // The star is built around the origin, so half an icon is added to get from the corner to
        // the centre, and rotation and scale act about that centre.
        painter->translate(sparkle.topLeft + QPointF(CelebrationSparkles::iconSize / 2, CelebrationSparkles::iconSize / 2));
        painter->rotate(sparkle.rotationDegrees);
        painter->scale(sparkle.scale, sparkle.scale);
        painter->setOpacity(sparkle.opacity);
        // Its own glow, then a wider gold one, under the star.
        QRadialGradient glow(QPointF(0, 0), CelebrationSparkles::iconSize * 0.75);
        glow.setColorAt(0, withAlpha(sparkle.color, 0.8 * 0.5));
        glow.setColorAt(0.6, withAlpha(QColor(0xFF, 0xD7, 0x00), 0.25));
        glow.setColorAt(1, Qt::transparent);
        painter->setBrush(glow);
        painter->drawEllipse(QPointF(0, 0), CelebrationSparkles::iconSize * 0.75, CelebrationSparkles::iconSize * 0.75);
        painter->setBrush(sparkle.color);
        painter->drawPath(shape);
        painter->restore();
    }
}
