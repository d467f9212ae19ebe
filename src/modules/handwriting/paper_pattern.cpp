/*
 * Works out the lines and dots of a paper background as plain geometry and paints them. marks()
 * picks the geometry for a style, with gridLines() behind the ruled and the squared paper, and
 * paint() draws the result in one translucent grey. Nothing is kept between calls, so the same
 * style and size give the same marks.
 */
#include "paper_pattern.h"

#include <QPainter>

namespace {
constexpr qreal ruleSpacing = 30;
constexpr qreal squareSpacing = 20;
} // namespace

namespace PaperPattern {

QList<QLineF> gridLines(QSizeF size, qreal spacing, bool vertical)
{
    QList<QLineF> lines;
    // Also keeps the loops finite: with a spacing of 0, i * spacing would stay below any positive
    // size.
    if (spacing < 1)
        return lines;
    // Multiples rather than a running sum, so a fractional spacing never drifts onto an edge.
    if (vertical) {
        // The strict comparison keeps the far edge free: width 60 at spacing 20 gives x = 20 and
        // 40, since 3 * 20 < 60 fails.
        for (int i = 1; i * spacing < size.width(); ++i)
            lines.append(QLineF(i * spacing, 0, i * spacing, size.height()));
    }
    for (int i = 1; i * spacing < size.height(); ++i)
        lines.append(QLineF(0, i * spacing, size.width(), i * spacing));
    return lines;
}

PaperMarks marks(PaperStyle::Style style, QSizeF size)
{
    PaperMarks marks;
    switch (style) {
    case PaperStyle::Plain:
        break;
    case PaperStyle::Lined:
        marks.lines = gridLines(size, ruleSpacing, false);
        break;
    case PaperStyle::Grid:
        marks.lines = gridLines(size, squareSpacing);
        break;
    case PaperStyle::Dotted:
        for (int i = 1; i * squareSpacing < size.width(); ++i) {
            for (int j = 1; j * squareSpacing < size.height(); ++j)
                marks.dots.append(QPointF(i * squareSpacing, j * squareSpacing));
        }
        break;
    }
    return marks;
}

void paint(QPainter *painter, PaperStyle::Style style, QSizeF size)
{
    const PaperMarks drawn = marks(style, size);
    if (drawn.lines.isEmpty() && drawn.dots.isEmpty())
        return;
    QColor grey(0x9E, 0x9E, 0x9E);
    grey.setAlphaF(0.2);
    painter->save();
    painter->setPen(QPen(grey, 0.5));
    painter->drawLines(drawn.lines);
    // Dots are filled only; an outline from the line pen would make them larger than radius 1.
    painter->setPen(Qt::NoPen);
    painter->setBrush(grey);
    for (const QPointF &dot : drawn.dots)
        painter->drawEllipse(dot, 1.0, 1.0);
    painter->restore();
}

} // namespace PaperPattern
