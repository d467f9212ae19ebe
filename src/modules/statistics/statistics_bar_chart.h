#pragma once

#include "domain/statistics/learning_day_record_dto.h"
#include "modules/statistics/statistics_chart_item.h"

#include <QList>
#include <QRectF>
#include <qqmlintegration.h>

// The seven-day bar chart: one bar per day in the order given (today first,
// at the left), each in front of a faint bar the height of the axis, the
// day's label under it and grid lines every fifth of the axis. A learned day
// is filled from `primary` (bottom) to `secondary` (top), another in a pale
// grey. A change of the days moves the bars from their old heights over
// `progress` (0 to 1), which the view animates.
class StatisticsBarChart : public StatisticsChartItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_ADDED_IN_VERSION(1, 0)
    Q_PROPERTY(QList<LearningDayRecordDto> days READ days WRITE setDays NOTIFY daysChanged)
    Q_PROPERTY(double axisTop READ axisTop NOTIFY daysChanged)
    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY progressChanged)

public:
    explicit StatisticsBarChart(QQuickItem *parent = nullptr);

    QList<LearningDayRecordDto> days() const { return m_days; }
    void setDays(const QList<LearningDayRecordDto> &days);
    double axisTop() const { return m_axisTop; }
    double progress() const { return m_progress; }
    void setProgress(double progress);

    // The bar under `x`, or -1.
    Q_INVOKABLE int barAt(double x) const;
    // The bar's full-height column (its faint bar), in the item's coordinates.
    Q_INVOKABLE QRectF barRect(int index) const;
    // The bar's value as a whole number.
    Q_INVOKABLE QString valueText(int index) const;

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void daysChanged();
    void progressChanged();
    // The heights changed from bars already shown: the view runs `progress`.
    void animationRequested();

private:
    QRectF plotArea() const;
    double slotWidth() const;

    QList<LearningDayRecordDto> m_days;
    QList<double> m_from; // the heights the bars move from
    double m_axisTop = 10;
    double m_progress = 1;
};
