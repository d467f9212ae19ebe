/*
 * Draws the board in layers with a painter supplied by the caller. paintBoard() runs paintBase()
 * for surface, grid and finished strokes, then adds the current stroke with the same
 * paintStroke(), so a stroke looks the same before and after it is finished.
 */
#include "drawing_painter.h"

#include "modules/handwriting/paper_pattern.h"

#include <QPainter>

namespace DrawingPainter {

QPainterPath smoothPath(const Stroke &stroke)
{
    QPainterPath path;
    const qsizetype n = stroke.size();
    if (n < 2)
        return path;
    path.moveTo(stroke.at(0));
    // Points (0,0), (10,0), (10,10) give one curve with control (10,0) ending at (10,5), then the
    // line to (10,10). Two points skip the loop and leave a straight line.
    for (qsizetype i = 1; i + 1 < n; ++i)
        path.quadTo(stroke.at(i), (stroke.at(i) + stroke.at(i + 1)) / 2);
    path.lineTo(stroke.at(n - 1));
    return path;
}

void paintGrid(QPainter *painter, QSizeF size, qreal spacing, bool dark)
{
    QColor color = dark ? QColor(Qt::white) : QColor(0x9E, 0x9E, 0x9E);
    color.setAlphaF(dark ? 0.2f : 0.3f);
    painter->save();
    painter->setPen(QPen(color, 0.5));
    painter->drawLines(PaperPattern::gridLines(size, spacing));
    painter->restore();
}

void paintStroke(QPainter *painter, const Stroke &stroke, const QPen &brush)
{
    if (stroke.size() < 2)
        return;
    // The whole stroke is one path, so translucent ink does not darken where its segments meet.
    painter->strokePath(smoothPath(stroke), brush);
}

void paintBase(QPainter *painter, QSizeF size, const BoardLook &look, const QList<Stroke> &strokes)
{
    painter->fillRect(QRectF(QPointF(0, 0), size), look.surface);
    if (look.showGrid)
        paintGrid(painter, size, look.gridSize, look.dark);
    for (const Stroke &stroke : strokes)
        paintStroke(painter, stroke, look.brush);
}

void paintBoard(QPainter *painter, QSizeF size, const BoardLook &look, const QList<Stroke> &strokes,
                const Stroke &current)
{
    paintBase(painter, size, look, strokes);
    paintStroke(painter, current, look.brush);
}

} // namespace DrawingPainter
