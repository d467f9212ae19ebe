#pragma once

#include <QList>
#include <QPointF>
#include <QQuickItem>
#include <qqmlintegration.h>

// Holds the player's panels and watches the drags over them, as a
// Flickable does: a drag that goes vertical past the drag distance is taken
// from the control under it (a tap there is cancelled, not fired), and its
// end velocity is reported. Taps and horizontal drags pass through. While
// `active` is false (its column scrolls) it leaves every drag alone.
class WalkmanSwipeArea : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)

public:
    explicit WalkmanSwipeArea(QQuickItem *parent = nullptr);

    bool isActive() const { return m_active; }
    void setActive(bool active);

Q_SIGNALS:
    void activeChanged();
    // px/s, negative upwards.
    void swiped(qreal velocity);

protected:
    bool childMouseEventFilter(QQuickItem *item, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseUngrabEvent() override;

private:
    struct Sample
    {
        QPointF at;
        quint64 ms;
    };
    void begin(QPointF at, quint64 ms);
    void sample(QPointF at, quint64 ms);
    bool pastThreshold() const;
    qreal velocity(qreal deviceVelocity) const;
    void reset();

    bool m_active = true;
    bool m_tracking = false;
    bool m_dragging = false;
    QPointF m_start;
    QList<Sample> m_samples;
};
