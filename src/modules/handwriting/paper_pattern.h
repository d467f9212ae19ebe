#pragma once

#include <QLineF>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <qqmlintegration.h>

class QPainter;

// The converter's paper patterns, in the order the settings list them.
namespace PaperStyle {
Q_NAMESPACE
QML_ELEMENT

enum Style {
    Plain,
    Lined,
    Grid,
    Dotted,
};
Q_ENUM_NS(Style)
} // namespace PaperStyle

// What a pattern draws on a box: lines and dots of radius 1, in logical px.
// Nothing lies on the edges at 0, nor at the far edges when they are multiples
// of the spacing, and nothing depends on the text drawn over it.
struct PaperMarks
{
    QList<QLineF> lines;
    QList<QPointF> dots;
};

namespace PaperPattern {

// Vertical lines at x = s, 2s, … < width, then horizontal ones at y = s, 2s, … < height.
// The practice board's grid is this too. A spacing under 1 draws nothing.
QList<QLineF> gridLines(QSizeF size, qreal spacing, bool vertical = true);

PaperMarks marks(PaperStyle::Style style, QSizeF size);

// Grey #9E9E9E at opacity 0.2, lines 0.5 wide.
void paint(QPainter *painter, PaperStyle::Style style, QSizeF size);

} // namespace PaperPattern
