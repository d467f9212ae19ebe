/*
 * Paints a disc with a radial gradient and names it by its colour and three opacities, which lets
 * the base class share one image among equal discs.
 */
#include "soft_circle.h"

#include "design/design_tokens.h"

#include <QPainter>
#include <QRadialGradient>

#include <algorithm>

SoftCircle::SoftCircle(QQuickItem *parent) : PaintedPicture(parent)
{
    setAntialiasing(true);
}

QString SoftCircle::pictureKey() const
{
    // An input of paint() missing here would let differing discs show the same image.
    return m_color.name(QColor::HexArgb) + u' ' + QString::number(m_centre) + u' ' + QString::number(m_middle) + u' '
           + QString::number(m_edge);
}

void SoftCircle::paint(QPainter *painter)
{
    // The shorter side decides: a 200 by 100 item gets radius 50 around (100, 50).
    const qreal radius = std::min(width(), height()) / 2;
    if (radius <= 0)
        return;
    const QPointF centre(width() / 2, height() / 2);
    QRadialGradient gradient(centre, radius);
    gradient.setColorAt(0, withOpacity(m_color, m_centre));
    gradient.setColorAt(0.5, withOpacity(m_color, m_middle));
    gradient.setColorAt(1, withOpacity(m_color, m_edge));
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(gradient);
    painter->drawEllipse(centre, radius, radius);
}
