/*
 * Sets up what the charts share when drawing: smooth edges and a label font.
 */
#include "statistics_chart_item.h"

#include <QGuiApplication>
#include <algorithm>

StatisticsChartItem::StatisticsChartItem(QQuickItem *parent) : PaintedPicture(parent)
{
    setAntialiasing(true);
}

QFont StatisticsChartItem::labelFont() const
{
    QFont font = QGuiApplication::font();
    // Fractions are dropped (11.8 gives 11); Qt accepts only sizes above zero.
    font.setPixelSize(std::max(1, int(m_labelPixelSize)));
    return font;
}
