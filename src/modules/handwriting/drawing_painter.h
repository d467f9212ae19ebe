#pragma once

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QSizeF>

class QPainter;

using Stroke = QList<QPointF>;

// Everything of the board's look that is not a stroke.
struct BoardLook
{
    QColor surface;
    QPen brush;
    bool showGrid = false;
    qreal gridSize = 20;
    bool dark = false;

    bool operator==(const BoardLook &other) const = default;
};

// How the practice board is drawn, from the bottom up: the surface colour,
// the grid when it is on, the finished strokes oldest first, the stroke in
// progress. The canvas keeps the first three as a picture; paintBoard()
// draws everything at once, which that picture must equal.
namespace DrawingPainter {

// From the first point, a quadratic curve through each interior point as
// control to the midpoint after it, then straight into the last point; empty
// under two points.
QPainterPath smoothPath(const Stroke &stroke);

// White at 0.2 in the dark theme, grey #9E9E9E at 0.3 otherwise; 0.5 wide.
void paintGrid(QPainter *painter, QSizeF size, qreal spacing, bool dark);
void paintStroke(QPainter *painter, const Stroke &stroke, const QPen &brush);
// The surface, the grid and `strokes`.
void paintBase(QPainter *painter, QSizeF size, const BoardLook &look, const QList<Stroke> &strokes);
void paintBoard(QPainter *painter, QSizeF size, const BoardLook &look, const QList<Stroke> &strokes,
                const Stroke &current);

} // namespace DrawingPainter
