/*
 * Draws a fixed reference curve of retention percentages over a labelled grid and answers which of
 * its points lies nearest to a horizontal position. The points come from StatisticsCharts on each
 * call, and the item holds no data of its own. One mapping from point to pixel serves both
 * painting and hit testing, so a change to the plot's margins moves the two together.
 */
#include "statistics_curve_chart.h"

#include "domain/statistics/statistics_charts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {
// The axis ranges: x runs from 0 to 7 and the percentage from 0 to 100. Both are doubles, so
// dividing an integer grid value by them keeps its fraction (20 gives 0.2).
constexpr double statisticsCurveSpanX = 7;
constexpr double statisticsCurveSpanY = 100;

// A smooth line through the points: each segment a cubic whose handles
// follow the neighbours' slope, flattened at the ends.
QPainterPath statisticsSmoothPath(const QList<QPointF> &points)
{
    QPainterPath path;
    if (points.isEmpty())
        return path;
    path.moveTo(points.constFirst());
    for (qsizetype i = 0; i + 1 < points.size(); ++i) {
        // At the ends the missing neighbour is replaced by the end point itself, which keeps the
        // indexes in range and shortens the handle there.
        const QPointF p0 = points[std::max<qsizetype>(0, i - 1)], p1 = points[i], p2 = points[i + 1];
        const QPointF p3 = points[std::min(points.size() - 1, i + 2)];
        // The handles on both sides of an inner point are a sixth of the distance between its two
        // neighbours, so the segments meet without a kink and the line passes through each point.
        path.cubicTo(p1 + (p2 - p0) / 6, p2 - (p3 - p1) / 6, p2);
    }
    return path;
}
} // namespace

StatisticsCurveChart::StatisticsCurveChart(QQuickItem *parent) : StatisticsChartItem(parent)
{ }

QRectF StatisticsCurveChart::plotArea() const
{
    // Room for "100%" at the left and the intervals below.
    const double left = labelPixelSize() * 3.2;
    const double top = labelPixelSize() / 2;
    // At label size 11 an item of 300 by 200 leaves 35.2 at the left, 5.5 at the right and above,
    // and 22 below: a plot of 259.3 by 172.5.
    return QRectF(left, top, std::max(0.0, width() - left - labelPixelSize() / 2),
        std::max(0.0, height() - top - labelPixelSize() * 2));
}

QPointF StatisticsCurveChart::pointPosition(int index) const
{
    const QList<StatisticsCharts::CurvePoint> &points = StatisticsCharts::referenceCurve();
    if (index < 0 || index >= points.size())
        return {};
    const QRectF plot = plotArea();
    // Item coordinates grow downwards, so the percentage is taken off the bottom edge: 100 lands
    // on the plot's top and 50 halfway up.
    return QPointF(plot.left() + points[index].x / statisticsCurveSpanX * plot.width(),
        plot.bottom() - points[index].retained / statisticsCurveSpanY * plot.height());
}

int StatisticsCurveChart::pointAt(double x) const
{
    const QList<StatisticsCharts::CurvePoint> &points = StatisticsCharts::referenceCurve();
    const QRectF plot = plotArea();
    // Accepts x from one label size left of the plot to two past the last point, so the end points
    // can be hit from slightly outside.
    if (plot.width() <= 0 || x < plot.left() - labelPixelSize()
        || x > pointPosition(int(points.size()) - 1).x() + labelPixelSize() * 2)
        return -1;
    int nearest = 0;
    for (int i = 1; i < points.size(); ++i) {
        // Only the horizontal distance counts, and on a tie the earlier point stays.
        if (std::abs(pointPosition(i).x() - x) < std::abs(pointPosition(nearest).x() - x))
            nearest = i;
    }
    return nearest;
}

QString StatisticsCurveChart::pointText(int index) const
{
    const QList<StatisticsCharts::CurvePoint> &points = StatisticsCharts::referenceCurve();
    if (index < 0 || index >= points.size())
        return {};
    return QString::number(points[index].retained, 'f', 1) + u'%';
}

void StatisticsCurveChart::paint(QPainter *painter)
{
    const QRectF plot = plotArea();
    if (plot.width() <= 0 || plot.height() <= 0)
        return;
    painter->setFont(labelFont());

    // Grid lines and their labels every 20 %.
    for (int value = 0; value <= 100; value += 20) {
        const double y = plot.bottom() - value / statisticsCurveSpanY * plot.height();
        painter->setPen(QPen(gridColor(), 1));
        painter->drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter->setPen(labelColor());
        // The box is two label sizes high and centred on the grid line, so the text sits level
        // with it and ends just before the plot.
        painter->drawText(QRectF(0, y - labelPixelSize(), plot.left() - labelPixelSize() * 0.4, labelPixelSize() * 2),
            Qt::AlignRight | Qt::AlignVCenter, QString::number(value) + u'%');
    }

    const QList<StatisticsCharts::CurvePoint> &points = StatisticsCharts::referenceCurve();
    QList<QPointF> at;
    for (int i = 0; i < points.size(); ++i) {
        at.append(pointPosition(i));
        // One unit of the x axis wide and centred on the point, so the label follows the point's
        // position, not its index.
        const double slot = plot.width() / statisticsCurveSpanX;
        painter->setPen(labelColor());
        painter->drawText(
            QRectF(at.constLast().x() - slot / 2, plot.bottom() + labelPixelSize() * 0.4, slot, labelPixelSize() * 1.6),
            Qt::AlignHCenter | Qt::AlignTop, QString::fromUtf16(points[i].label));
    }

    const QPainterPath line = statisticsSmoothPath(at);
    // The area is closed on a copy down to the plot's bottom; the line itself stays open, so its
    // stroke gets no edges along the sides and foot.
    QPainterPath area = line;
    area.lineTo(at.constLast().x(), plot.bottom());
    area.lineTo(at.constFirst().x(), plot.bottom());
    area.closeSubpath();
    // The fade spans the plot's full height, so the tint at a given height is the same wherever
    // the curve runs.
    QLinearGradient under(0, plot.top(), 0, plot.bottom());
    QColor top = primary(), bottom = secondary();
    top.setAlphaF(0.3);
    bottom.setAlphaF(0);
    under.setColorAt(0, top);
    under.setColorAt(1, bottom);
    painter->setPen(Qt::NoPen);
    painter->setBrush(under);
    painter->drawPath(area);

    QLinearGradient stroke(at.constFirst(), at.constLast());
    stroke.setColorAt(0, primary());
    stroke.setColorAt(1, secondary());
    // Without this the brush left from the area would fill the open line's path too.
    painter->setBrush(Qt::NoBrush);
    // The width follows the label size, 3.3 at size 11, but doesn't go below 2.
    painter->setPen(QPen(QBrush(stroke), std::max(2.0, labelPixelSize() * 0.3), Qt::SolidLine, Qt::RoundCap));
    painter->drawPath(line);
}
