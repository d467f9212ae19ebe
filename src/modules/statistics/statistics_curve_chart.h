#pragma once

#include "modules/statistics/statistics_chart_item.h"

#include <QPointF>
#include <qqmlintegration.h>

// The reference forgetting curve (StatisticsCharts::referenceCurve) as a line
// chart: x from 0 to 7, y from 0 to 100 % with a label and a grid line every
// 20, the intervals under it; a thick line from `primary` to `secondary`
// over an area fading from `primary` to transparent. It does not depend on
// the learner's figures.
class StatisticsCurveChart : public StatisticsChartItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_ADDED_IN_VERSION(1, 0)

public:
    explicit StatisticsCurveChart(QQuickItem *parent = nullptr);

    // The point nearest to `x`, or -1 off the curve's span.
    Q_INVOKABLE int pointAt(double x) const;
    Q_INVOKABLE QPointF pointPosition(int index) const;
    // "58.2%".
    Q_INVOKABLE QString pointText(int index) const;

    void paint(QPainter *painter) override;

private:
    QRectF plotArea() const;
};
