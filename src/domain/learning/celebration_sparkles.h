#pragma once

#include "framework/property.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QQuickPaintedItem>

// One sparkle of the trophy's burst, in the 280 × 280 square of the trophy.
struct Sparkle
{
    QPointF topLeft; // of its 24 × 24 icon
    double rotationDegrees = 0;
    double scale = 1;
    double opacity = 0;
    QColor color;
};

namespace CelebrationSparkles {
inline constexpr int count = 16;
inline constexpr double iconSize = 24;
inline constexpr double squareSize = 280;
// The burst at `t` of the 4 s cycle, t in [0, 1): nothing before 0.2, then
// sixteen sparkles moving out from the centre, each starting later.
QList<Sparkle> at(double t);
} // namespace CelebrationSparkles

// The trophy's glow, medal and burst, scaled to the item's square; its own
// item, so the repeating cycle repaints only that square. The trophy icon
// lies on top in QML.
class CelebrationIconItem : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // The base class's own "added in 2.0" would hide the type from this 1.0 module.
    QML_ADDED_IN_VERSION(1, 0)
    // The sparkle cycle's value, [0, 1).
    QY_PROPERTY(double, progress, setProgress, 0)
    // The medal's scale-in, 0 to 1 (a little over while it overshoots).
    QY_PROPERTY(double, medalScale, setMedalScale, 1)

public:
    explicit CelebrationIconItem(QQuickItem *parent = nullptr);
    void paint(QPainter *painter) override;
};
