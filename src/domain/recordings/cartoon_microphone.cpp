/*
 * Paints the microphone from back to front: handle and neck, then the head over them, then the
 * outline, grille and highlights on top. Sizes follow the item's width and height, while the
 * offsets from the centre are fixed distances. A new accent colour only schedules a repaint.
 */
#include "cartoon_microphone.h"

#include <QPainter>
#include <QRadialGradient>

namespace {
QColor white(double opacity)
{
    QColor colour(Qt::white);
    colour.setAlphaF(float(opacity));
    return colour;
}

// Works on a copy and replaces the colour's own alpha instead of scaling it.
QColor tinted(QColor colour, double opacity)
{
    colour.setAlphaF(float(opacity));
    return colour;
}

// A white body part, lighter at its top.
void fillRounded(QPainter *p, QPointF centre, double width, double height, double radius)
{
    const QRectF box(centre.x() - width / 2, centre.y() - height / 2, width, height);
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    fill.setColorAt(0, white(1));
    fill.setColorAt(1, white(0.85));
    p->setPen(Qt::NoPen);
    p->setBrush(fill);
    p->drawRoundedRect(box, radius, radius);
}
} // namespace

CartoonMicrophone::CartoonMicrophone(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void CartoonMicrophone::setAccent(const QColor &accent)
{
    if (m_accent == accent)
        return;
    // Stored before the signal, so handlers already read the new colour. An equal colour returns
    // above without signal or repaint.
    m_accent = accent;
    Q_EMIT accentChanged();
    update();
}

void CartoonMicrophone::paint(QPainter *p)
{
    const double w = width(), h = height();
    if (w <= 0 || h <= 0)
        return;
    p->setRenderHint(QPainter::Antialiasing);
    // In a 120 by 120 item the head is centred at (60, 52) with radius 33.6, and its lower edge at
    // 85.6 overlaps the neck, which spans 62.4 to 81.6.
    const QPointF head(w / 2, h / 2 - 8);
    const double r = 0.28 * w;

    // The body under the head: handle, then neck.
    fillRounded(p, QPointF(w / 2, h / 2 + 30), 0.16 * h, 0.42 * w, 8);
    fillRounded(p, QPointF(w / 2, h / 2 + 12), 0.32 * h, 0.16 * w, 5);

    QRadialGradient headFill(head, r);
    headFill.setColorAt(0, white(1));
    headFill.setColorAt(1, white(0.9));
    p->setPen(Qt::NoPen);
    p->setBrush(headFill);
    p->drawEllipse(head, r, r);

    // Without a brush the rings stay open and leave the head's fill visible.
    p->setBrush(Qt::NoBrush);
    p->setPen(QPen(white(0.4), 2));
    // The pen is 2 wide and centred on r + 2, so the ring covers r + 1 to r + 3, just outside the
    // head.
    p->drawEllipse(head, r + 2, r + 2);
    p->setPen(QPen(tinted(m_accent, 0.25), 1.5));
    p->drawEllipse(head, 0.65 * r, 0.65 * r);
    p->setPen(QPen(tinted(m_accent, 0.2), 1));
    p->drawLine(QPointF(head.x() - r / 2, head.y()), QPointF(head.x() + r / 2, head.y()));
    p->drawLine(QPointF(head.x(), head.y() - r / 2), QPointF(head.x(), head.y() + r / 2));

    // The pen is switched off again, or the highlights would get the grille's tinted outline.
    p->setPen(Qt::NoPen);
    p->setBrush(white(0.4));
    p->drawEllipse(QPointF(w / 2 - 10, h / 2 - 14), 0.25 * r, 0.25 * r);
    p->setBrush(white(0.2));
    p->drawEllipse(QPointF(w / 2 + 8, h / 2 - 10), 0.15 * r, 0.15 * r);
}
