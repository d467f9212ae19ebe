/*
 * Paints one rounded gradient box and builds the key that identifies its picture. The two must
 * stay in step: a property that changes `paint` but is missing from `pictureKey` would let
 * different boxes share one picture.
 */
#include "invite_gradient.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

InviteGradient::InviteGradient(QQuickItem *parent) : PaintedPicture(parent)
{
    setAntialiasing(true);
}

void InviteGradient::paint(QPainter *painter)
{
    const QRectF box(0, 0, width(), height());
    if (box.isEmpty())
        return;
    // A stroke is centred on its path, so moving in by half its width keeps it inside the box:
    // with a 2 wide border, 100 x 40 becomes 98 x 38 and radius 16 becomes 15.
    const qreal inset = m_borderColor.alpha() > 0 ? m_borderWidth / 2 : 0;
    const QRectF shape = box.adjusted(inset, inset, -inset, -inset);
    const qreal r = std::clamp(m_radius - inset, 0.0, std::min(shape.width(), shape.height()) / 2);
    QPainterPath path;
    path.addRoundedRect(shape, r, r);
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0, m_first);
    fill.setColorAt(0.5, m_middle);
    fill.setColorAt(1, m_last);
    painter->fillPath(path, fill);
    if (inset > 0)
        painter->strokePath(path, QPen(m_borderColor, m_borderWidth));
}

QString InviteGradient::pictureKey() const
{
    return QStringList {m_first.name(QColor::HexArgb), m_middle.name(QColor::HexArgb), m_last.name(QColor::HexArgb),
        QString::number(m_radius), m_borderColor.name(QColor::HexArgb), QString::number(m_borderWidth)}
        .join(u'|');
}
