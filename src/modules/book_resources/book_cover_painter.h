#pragma once

#include "widgets/painted_picture.h"

#include <QColor>
#include <QSizeF>
#include <qqmlintegration.h>

class QPainter;

// The drawn cover of a book resource: the category colour running from the
// top left into its darkened colour at the bottom right, with faint line work
// over it, cut to rounded corners. Equal covers of a grid share one picture.
class BookCoverPainter : public PaintedPicture
{
    Q_OBJECT
    QML_ELEMENT
    // The base class's own "added in 2.0" would hide the type from this 1.0 module.
    QML_ADDED_IN_VERSION(1, 0)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(QColor darkColor READ darkColor WRITE setDarkColor NOTIFY changed)
    Q_PROPERTY(QColor lineColor READ lineColor WRITE setLineColor NOTIFY changed)
    Q_PROPERTY(Pattern pattern READ pattern WRITE setPattern NOTIFY changed)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY changed)

public:
    // Rings: the library card's three circles and curve; Stripes: the
    // detail card's default cover.
    enum Pattern { Rings, Stripes };
    Q_ENUM(Pattern)

    explicit BookCoverPainter(QQuickItem *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color) { set(m_color, color); }
    QColor darkColor() const { return m_darkColor; }
    void setDarkColor(const QColor &color) { set(m_darkColor, color); }
    QColor lineColor() const { return m_lineColor; }
    void setLineColor(const QColor &color) { set(m_lineColor, color); }
    Pattern pattern() const { return m_pattern; }
    void setPattern(Pattern pattern) { set(m_pattern, pattern); }
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius) { set(m_radius, radius); }

    void paint(QPainter *painter) override;

    // The line work alone, in `color`, over a box of `size`.
    static void paintRings(QPainter *painter, QSizeF size, const QColor &color);
    static void paintStripes(QPainter *painter, QSizeF size, const QColor &color);

protected:
    QString pictureKey() const override;

private:
    QColor m_color {Qt::transparent};
    QColor m_darkColor {Qt::transparent};
    QColor m_lineColor {Qt::transparent};
    Pattern m_pattern = Rings;
    qreal m_radius = 0;
};
