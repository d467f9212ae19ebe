#pragma once

#include "widgets/painted_picture.h"

#include <QColor>
#include <qqmlintegration.h>

// A rounded box filled with a diagonal gradient of three colours, top left to
// bottom right, with an optional border inside its edge: the invite cards'
// surfaces, pills and banner. Painted once per change of an input, and
// shared by equal boxes, so the page's moving parts never repaint it.
class InviteGradient : public PaintedPicture
{
    Q_OBJECT
    QML_ELEMENT
    // The base class's own "added in 2.0" would hide the type from this 1.0 module.
    QML_ADDED_IN_VERSION(1, 0)
    Q_PROPERTY(QColor firstColor READ firstColor WRITE setFirstColor NOTIFY changed)
    Q_PROPERTY(QColor middleColor READ middleColor WRITE setMiddleColor NOTIFY changed)
    Q_PROPERTY(QColor lastColor READ lastColor WRITE setLastColor NOTIFY changed)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY changed)
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor NOTIFY changed)
    Q_PROPERTY(qreal borderWidth READ borderWidth WRITE setBorderWidth NOTIFY changed)

public:
    explicit InviteGradient(QQuickItem *parent = nullptr);

    QColor firstColor() const { return m_first; }
    void setFirstColor(const QColor &color) { set(m_first, color); }
    QColor middleColor() const { return m_middle; }
    void setMiddleColor(const QColor &color) { set(m_middle, color); }
    QColor lastColor() const { return m_last; }
    void setLastColor(const QColor &color) { set(m_last, color); }
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius) { set(m_radius, radius); }
    QColor borderColor() const { return m_borderColor; }
    void setBorderColor(const QColor &color) { set(m_borderColor, color); }
    qreal borderWidth() const { return m_borderWidth; }
    void setBorderWidth(qreal width) { set(m_borderWidth, width); }

    void paint(QPainter *painter) override;

protected:
    QString pictureKey() const override;

private:

    QColor m_first {Qt::transparent};
    QColor m_middle {Qt::transparent};
    QColor m_last {Qt::transparent};
    qreal m_radius = 16;
    QColor m_borderColor {Qt::transparent};
    qreal m_borderWidth = 0;
};
