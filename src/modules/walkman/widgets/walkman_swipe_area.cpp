/*
 * Tells vertical drags from taps and reports how fast they end. Events reach it in two ways: those
 * meant for a child pass through childMouseEventFilter(), while those on bare ground, or after the
 * grab, go to the mouse handlers. Both feed the same samples: begin() opens a gesture,
 * pastThreshold() turns it into a drag, and reset() ends it.
 */
#include "walkman_swipe_area.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

#include <cmath>

namespace {
// The samples the end velocity is measured over.
constexpr quint64 velocityWindowMs = 100;
} // namespace

WalkmanSwipeArea::WalkmanSwipeArea(QQuickItem *parent) : QQuickItem(parent)
{
    // Without this childMouseEventFilter() is not called, and drags starting on a child would go
    // unnoticed.
    setFiltersChildMouseEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton);
}

void WalkmanSwipeArea::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    if (!active) {
        if (m_dragging)
            ungrabMouse();
        // Also forgets a gesture still short of the threshold.
        reset();
    }
    Q_EMIT activeChanged();
}

bool WalkmanSwipeArea::childMouseEventFilter(QQuickItem *item, QEvent *event)
{
    Q_UNUSED(item)
    if (!m_active || !isEnabled() || m_dragging)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Only watched: returning false lets the child have its press. Scene positions are mapped
        // because the event's own are relative to the child.
        if (mouse->button() == Qt::LeftButton)
            begin(mapFromScene(mouse->scenePosition()), mouse->timestamp());
        return false;
    }
    case QEvent::MouseMove: {
        if (!m_tracking)
            return false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        sample(mapFromScene(mouse->scenePosition()), mouse->timestamp());
        if (!pastThreshold())
            return false;
        // Taken from the control under the pointer: its press is cancelled.
        m_dragging = true;
        // From here the filter stands aside, as m_dragging is set, and the mouse handlers finish
        // the gesture.
        grabMouse();
        return true;
    }
    case QEvent::MouseButtonRelease:
        reset();
        return false;
    default:
        return false;
    }
}

void WalkmanSwipeArea::mousePressEvent(QMouseEvent *event)
{
    if (!m_active) {
        event->ignore();
        return;
    }
    begin(event->position(), event->timestamp());
}

void WalkmanSwipeArea::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_tracking)
        return;
    sample(event->position(), event->timestamp());
    if (!m_dragging && pastThreshold())
        m_dragging = true;
}

void WalkmanSwipeArea::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_tracking)
        sample(event->position(), event->timestamp());
    // Both values are read before reset() clears them, and the signal goes out last, when the
    // state is ready for a new gesture.
    const bool dragged = m_dragging;
    const qreal v = velocity(event->point(0).velocity().y());
    reset();
    if (dragged)
        Q_EMIT swiped(v);
}

void WalkmanSwipeArea::mouseUngrabEvent()
{
    // A grab lost midway ends the gesture without a swipe.
    reset();
}

void WalkmanSwipeArea::begin(QPointF at, quint64 ms)
{
    m_tracking = true;
    m_dragging = false;
    m_start = at;
    m_samples = {{at, ms}};
}

void WalkmanSwipeArea::sample(QPointF at, quint64 ms)
{
    m_samples.append({at, ms});
    // Two samples stay however old they are, so a velocity can still be measured: times 0, 50 and
    // 160 leave 50 and 160.
    while (m_samples.size() > 2 && ms - m_samples.constFirst().ms > velocityWindowMs)
        m_samples.removeFirst();
}

bool WalkmanSwipeArea::pastThreshold() const
{
    // Needs at least one sample, so callers add theirs first. With a drag distance of 10, a move
    // of (3, 12) passes and (12, 11) does not.
    const QPointF moved = m_samples.constLast().at - m_start;
    return std::abs(moved.y()) > QGuiApplication::styleHints()->startDragDistance()
           && std::abs(moved.y()) > std::abs(moved.x());
}

qreal WalkmanSwipeArea::velocity(qreal deviceVelocity) const
{
    // The device's own when it tells one (a touch screen); a mouse does not.
    if (deviceVelocity != 0)
        return deviceVelocity;
    if (m_samples.size() < 2)
        return 0;
    const Sample &first = m_samples.constFirst();
    const Sample &last = m_samples.constLast();
    const qreal dy = last.at.y() - first.at.y();
    const quint64 dt = last.ms - first.ms;
    // -60 px in 80 ms gives -750 px/s. Samples with equal times count as 1 ms apart, which avoids
    // a division by zero.
    return dt > 0 ? dy * 1000 / qreal(dt) : dy * 1000;
}

void WalkmanSwipeArea::reset()
{
    m_tracking = false;
    m_dragging = false;
    m_samples.clear();
}
