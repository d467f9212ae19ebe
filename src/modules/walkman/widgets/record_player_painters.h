#pragma once

#include "widgets/painted_picture.h"

#include <QColor>
#include <QList>
#include <qqmlintegration.h>

// The turntable's measures, all from the record's size S (320 large, 280
// otherwise): the view is S + 100 by S, the disc 0.9 S across.
namespace RecordGeometry {
qreal recordSize(bool large);
// The radii of the disc's grooves for a disc of radius `radius`: 2 apart from
// 0.35 of it while below 0.94 of it, at most 110.
QList<qreal> grooveRadii(qreal radius);
// Clockwise about the arm's pivot: down on the disc while playing, swung out
// beyond the record otherwise.
qreal armAngle(bool playing);
} // namespace RecordGeometry

// The vinyl disc, painted once per change of its colours; the record turns
// the finished picture as a whole, so turning never repaints it.
class VinylDisc : public PaintedPicture
{
    Q_OBJECT
    QML_ELEMENT
    // The base class's own "added in 2.0" would hide the type from this 1.0 module.
    QML_ADDED_IN_VERSION(1, 0)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY changed)
    Q_PROPERTY(QColor primary READ primary WRITE setPrimary NOTIFY changed)
    Q_PROPERTY(QColor secondary READ secondary WRITE setSecondary NOTIFY changed)

public:
    explicit VinylDisc(QQuickItem *parent = nullptr);

    bool dark() const { return m_dark; }
    void setDark(bool dark) { set(m_dark, dark); }
    QColor primary() const { return m_primary; }
    void setPrimary(const QColor &color) { set(m_primary, color); }
    QColor secondary() const { return m_secondary; }
    void setSecondary(const QColor &color) { set(m_secondary, color); }

    void paint(QPainter *painter) override;

protected:
    QString pictureKey() const override;

private:
    bool m_dark = false;
    QColor m_primary {Qt::transparent};
    QColor m_secondary {Qt::transparent};
};

// The tonearm in its box: the arm from the pivot at the top right down to
// the stylus at the bottom left. The swing rotates the box, never repaints.
class Tonearm : public PaintedPicture
{
    Q_OBJECT
    QML_ELEMENT
    QML_ADDED_IN_VERSION(1, 0)
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY changed)
    Q_PROPERTY(QColor primary READ primary WRITE setPrimary NOTIFY changed)
    // The pivot sits on the arm's box's top edge: the item reaches this far
    // above the box, so the pivot shows whole.
    Q_PROPERTY(qreal headroom READ headroom CONSTANT)

public:
    static constexpr qreal pivotRadius = 8;

    explicit Tonearm(QQuickItem *parent = nullptr);

    qreal headroom() const { return pivotRadius; }

    bool dark() const { return m_dark; }
    void setDark(bool dark) { set(m_dark, dark); }
    QColor primary() const { return m_primary; }
    void setPrimary(const QColor &color) { set(m_primary, color); }

    void paint(QPainter *painter) override;

protected:
    QString pictureKey() const override;

private:
    bool m_dark = false;
    QColor m_primary {Qt::transparent};
};

// A round picture: a 1-pixel outline, or a radial fill from `fillColor` in
// the middle (held up to `fillStop` of the radius) to `edgeColor` at the
// edge; the record's face and the waves' rings. The waves scale and fade the
// pictures; they never repaint them.
class RingPicture : public PaintedPicture
{
    Q_OBJECT
    QML_ELEMENT
    QML_ADDED_IN_VERSION(1, 0)
    Q_PROPERTY(QColor outlineColor READ outlineColor WRITE setOutlineColor NOTIFY changed)
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor NOTIFY changed)
    Q_PROPERTY(QColor edgeColor READ edgeColor WRITE setEdgeColor NOTIFY changed)
    Q_PROPERTY(qreal fillStop READ fillStop WRITE setFillStop NOTIFY changed)

public:
    explicit RingPicture(QQuickItem *parent = nullptr);

    QColor outlineColor() const { return m_outline; }
    void setOutlineColor(const QColor &color) { set(m_outline, color); }
    QColor fillColor() const { return m_fill; }
    void setFillColor(const QColor &color) { set(m_fill, color); }
    QColor edgeColor() const { return m_edge; }
    void setEdgeColor(const QColor &color) { set(m_edge, color); }
    qreal fillStop() const { return m_fillStop; }
    void setFillStop(qreal stop) { set(m_fillStop, stop); }

    void paint(QPainter *painter) override;

protected:
    QString pictureKey() const override;

private:
    QColor m_outline {Qt::transparent};
    QColor m_fill {Qt::transparent};
    QColor m_edge {Qt::transparent};
    qreal m_fillStop = 0;
};
