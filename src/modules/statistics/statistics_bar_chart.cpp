/*
 * Turns a list of daily word counts into a row of bars that move from one set of values to the
 * next. A change of days stores the start values, the new targets and the axis top; painting then
 * blends start and target by the progress. The class runs no timer itself: it signals that an
 * animation is wanted and redraws as the progress is set from outside. Plot area and slot width
 * are worked out from the current size on each call, so hit testing and painting share one
 * geometry.
 */
#include "statistics_bar_chart.h"

#include "framework/clock.h"
#include "domain/statistics/statistics_charts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <utility>

namespace {
// The bars' grey for a day without learning.
const QColor statisticsIdleBar(0xCC, 0xCC, 0xDA);

// A bar with a rounded top and a square foot.
QPainterPath statisticsBarPath(const QRectF &bar)
{
    // The radius is capped at the bar's height: a bar 18 wide and 4 high gets 4 instead of 9, so
    // the curves don't begin below its foot.
    const qreal r = std::min(bar.width() / 2, bar.height());
    QPainterPath path;
    path.moveTo(bar.bottomLeft());
    path.lineTo(bar.left(), bar.top() + r);
    path.quadTo(bar.topLeft(), QPointF(bar.left() + r, bar.top()));
    path.lineTo(bar.right() - r, bar.top());
    path.quadTo(bar.topRight(), QPointF(bar.right(), bar.top() + r));
    path.lineTo(bar.bottomRight());
    path.closeSubpath();
    return path;
}
} // namespace

StatisticsBarChart::StatisticsBarChart(QQuickItem *parent) : StatisticsChartItem(parent)
{ }

void StatisticsBarChart::setDays(const QList<LearningDayRecordDto> &records)
{
    if (records == m_days)
        return;
    // Bars move from what is shown now; the first days just appear.
    const bool shown = !m_days.isEmpty();
    // Empties m_from for refilling while keeping the old start values, which the loop still needs
    // to work out what is on show.
    const QList<double> previous = std::exchange(m_from, {});
    for (int i = 0; i < records.size(); ++i) {
        const double to = double(records[i].wordCount);
        if (!shown) {
            m_from.append(to);
        } else {
            const double before = i < m_days.size() ? double(m_days[i].wordCount) : 0.0;
            const double from = i < previous.size() ? previous[i] : before;
            // The value on show becomes the new start, so a change in mid-animation carries on
            // from there: from 10 towards 30 at progress 0.5 gives 20. A day beyond the old list
            // starts at 0. This needs the old m_days and m_progress, so both are replaced only
            // after the loop.
            m_from.append(from + (before - from) * m_progress);
        }
    }
    m_days = records;
    m_axisTop = StatisticsCharts::axisTop(m_days);
    Q_EMIT daysChanged();
    if (shown) {
        m_progress = 0;
        Q_EMIT progressChanged();
        Q_EMIT animationRequested();
    }
    update();
}

void StatisticsBarChart::setProgress(double progress)
{
    // Keeps the blend between start and target, even if an easing curve overshoots.
    progress = std::clamp(progress, 0.0, 1.0);
    if (qFuzzyCompare(progress, m_progress))
        return;
    m_progress = progress;
    Q_EMIT progressChanged();
    update();
}

QRectF StatisticsBarChart::plotArea() const
{
    const double labels = labelPixelSize() * 2;
    // Half a label size stays free above and two below for the day labels. At label size 11 and
    // height 200 the plot runs from 5.5 to 178; a very low item gets height 0, which paint skips.
    return QRectF(0, labelPixelSize() / 2, width(), std::max(0.0, height() - labels - labelPixelSize() / 2));
}

double StatisticsBarChart::slotWidth() const
{
    return m_days.isEmpty() ? 0 : width() / double(m_days.size());
}

int StatisticsBarChart::barAt(double x) const
{
    const double slot = slotWidth();
    if (slot <= 0 || x < 0 || x >= width())
        return -1;
    // The whole slot counts, not just the bar: with seven days on a width of 350, x = 120 gives 2.
    // The cap covers a division that rounds up to the day count at the right edge.
    return std::min(int(x / slot), int(m_days.size()) - 1);
}

QRectF StatisticsBarChart::barRect(int index) const
{
    if (index < 0 || index >= m_days.size())
        return {};
    const double slot = slotWidth();
    // Narrow slots set the width, wide ones are held to the label size: a slot of 50 at label size
    // 11 gives min(22.5, 17.6) = 17.6, centred in the slot.
    const double barWidth = std::min(slot * 0.45, labelPixelSize() * 1.6);
    const QRectF plot = plotArea();
    return QRectF(slot * index + (slot - barWidth) / 2, plot.top(), barWidth, plot.height());
}

QString StatisticsBarChart::valueText(int index) const
{
    // Reads the day's record, so the text shows the final count even while the bar is still
    // moving.
    return index >= 0 && index < m_days.size() ? QString::number(m_days[index].wordCount) : QString();
}

void StatisticsBarChart::paint(QPainter *painter)
{
    if (m_days.isEmpty())
        return;
    const QRectF plot = plotArea();
    if (plot.height() <= 0)
        return;
    const double scale = plot.height() / m_axisTop;

    // Horizontal grid lines only, no frame.
    painter->setPen(QPen(gridColor(), 1));
    const double step = StatisticsCharts::gridStep(m_axisTop);
    // The extra half step lets the top line through when repeated addition lands slightly above
    // the axis top.
    for (double value = 0; value <= m_axisTop + step / 2; value += step) {
        const double y = plot.bottom() - value * scale;
        painter->drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }

    painter->setFont(labelFont());
    // Read once per painting, so that all the day labels are worked out against the same moment.
    const QDateTime now = Clock::current().now();
    QColor track = gridColor();
    track.setAlphaF(track.alphaF() * 0.5);
    for (int i = 0; i < m_days.size(); ++i) {
        const LearningDayRecordDto &day = m_days[i];
        const QRectF column = barRect(i);
        painter->setPen(Qt::NoPen);
        painter->setBrush(track);
        painter->drawPath(statisticsBarPath(column));

        const double to = double(day.wordCount);
        const double value = i < m_from.size() ? m_from[i] + (to - m_from[i]) * m_progress : to;
        // A start value from the old days can exceed the new axis: a bar falling from 80 on an
        // axis of 10 stays at full height until its value drops below 10.
        const double height = std::clamp(value, 0.0, m_axisTop) * scale;
        if (height > 0) {
            const QRectF bar(column.left(), plot.bottom() - height, column.width(), height);
            // The gradient spans this bar's own height, so a low bar also shows both end colours.
            QLinearGradient fill(bar.bottomLeft(), bar.topLeft());
            if (day.hasLearned) {
                fill.setColorAt(0, primary());
                fill.setColorAt(1, secondary());
            } else {
                QColor bottom = statisticsIdleBar, top = statisticsIdleBar;
                bottom.setAlphaF(0.3);
                top.setAlphaF(0.2);
                fill.setColorAt(0, bottom);
                fill.setColorAt(1, top);
            }
            painter->setBrush(fill);
            painter->drawPath(statisticsBarPath(bar));
        }

        const double slot = slotWidth();
        const QRectF label(slot * i, plot.bottom() + labelPixelSize() * 0.4, slot, labelPixelSize() * 1.6);
        painter->setPen(labelColor());
        painter->drawText(label, Qt::AlignHCenter | Qt::AlignTop, StatisticsCharts::dateLabel(day.date, now));
    }
}
