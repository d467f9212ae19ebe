#pragma once

#include "widgets/painted_picture.h"

#include <QColor>
#include <qqmlintegration.h>

// A soft disc filling the item's inscribed circle: one colour, whose opacity
// runs from the centre through half the radius to the edge. A faint wash
// holds no detail, so a large one may be painted small and scaled up
// (`scale`), costing a sixteenth of its picture at a quarter; equal discs
// share one picture.
class SoftCircle : public PaintedPicture
{
    Q_OBJECT
    QML_ELEMENT
    // The base class's own "added in 2.0" would hide the type from this 1.0 module.
    QML_ADDED_IN_VERSION(1, 0)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(qreal centreOpacity READ centreOpacity WRITE setCentreOpacity NOTIFY changed)
    Q_PROPERTY(qreal middleOpacity READ middleOpacity WRITE setMiddleOpacity NOTIFY changed)
    Q_PROPERTY(qreal edgeOpacity READ edgeOpacity WRITE setEdgeOpacity NOTIFY changed)

public:
    explicit SoftCircle(QQuickItem *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color) { set(m_color, color); }
    qreal centreOpacity() const { return m_centre; }
    void setCentreOpacity(qreal opacity) { set(m_centre, opacity); }
    qreal middleOpacity() const { return m_middle; }
    void setMiddleOpacity(qreal opacity) { set(m_middle, opacity); }
    qreal edgeOpacity() const { return m_edge; }
    void setEdgeOpacity(qreal opacity) { set(m_edge, opacity); }

    void paint(QPainter *painter) override;

protected:
    QString pictureKey() const override;

private:
    QColor m_color{Qt::white};
    qreal m_centre = 1;
    qreal m_middle = 0.5;
    qreal m_edge = 0;
};
