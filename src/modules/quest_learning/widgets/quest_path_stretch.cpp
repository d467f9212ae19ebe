/*
 * Draws one stretch of the map's path as a grey curve; each setter ignores an equal value and
 * otherwise asks for a repaint before it signals the change.
 */
#include "modules/quest_learning/widgets/quest_path_stretch.h"

#include <QPainter>
#include <QPainterPath>

QuestPathStretch::QuestPathStretch(QQuickItem *parent) : PaintedPicture(parent)
{
    setAntialiasing(true);
}

void QuestPathStretch::setLayout(const QuestMapLayout &layout)
{
    if (layout == m_layout)
        return;
    m_layout = layout;
    update();
    Q_EMIT inputsChanged();
}

void QuestPathStretch::setIndex(int index)
{
    if (index == m_index)
        return;
    m_index = index;
    update();
    Q_EMIT inputsChanged();
}

void QuestPathStretch::paint(QPainter *painter)
{
    const QuestMapLayout::Segment segment = m_layout.segment(m_index);
    // The stretch's own coordinates start at the first node's centre line.
    const QPointF shift(0, -segment.from.y());
    // Only y is shifted, so the curve starts at y = 0 and ends at y = rowHeight while x stays in
    // canvas coordinates.
    QPainterPath path(segment.from + shift);
    path.cubicTo(segment.control1 + shift, segment.control2 + shift, segment.to + shift);
    // The opacity truncates to 76 of 255.
    QPen pen(QColor(158, 158, 158, int(0.3 * 255)), 8);
    pen.setCapStyle(Qt::RoundCap);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path);
}
