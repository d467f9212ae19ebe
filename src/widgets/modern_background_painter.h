#pragma once

#include "widgets/painted_picture.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <qqmlintegration.h>

// The faint decorations of the app background: soft circles, a diamond, a
// disc, three lines and a grid of dots. Repaints only when an input (the
// dark flag, the two scheme colours, the size) changes, so content scrolling
// above it never repaints it. Backgrounds of the same size and inputs (the
// splash's and the home's) show one picture.
class ModernBackgroundPainter : public PaintedPicture
{
    Q_OBJECT
    QML_ELEMENT
    // The base class's own "added in 2.0" would hide the type from this 1.0 module.
    QML_ADDED_IN_VERSION(1, 0)
    Q_PROPERTY(bool isDarkMode READ isDarkMode WRITE setIsDarkMode NOTIFY isDarkModeChanged)
    Q_PROPERTY(QColor primaryColor READ primaryColor WRITE setPrimaryColor NOTIFY primaryColorChanged)
    Q_PROPERTY(QColor secondaryColor READ secondaryColor WRITE setSecondaryColor NOTIFY secondaryColorChanged)

public:
    explicit ModernBackgroundPainter(QQuickItem *parent = nullptr);

    bool isDarkMode() const { return m_isDarkMode; }
    void setIsDarkMode(bool dark);
    QColor primaryColor() const { return m_primary; }
    void setPrimaryColor(const QColor &color);
    QColor secondaryColor() const { return m_secondary; }
    void setSecondaryColor(const QColor &color);

    void paint(QPainter *painter) override;
    // Paints the decorations over a canvas of `size`.
    static void paintDecorations(QPainter *painter, QSizeF size, bool dark, const QColor &primary,
                                 const QColor &secondary);
    // Centres of the dots: every 60 across and 120 down, inside a 60 margin,
    // where the two grid steps add up to a multiple of three.
    static QList<QPointF> dotCentres(QSizeF size);

Q_SIGNALS:
    void isDarkModeChanged();
    void primaryColorChanged();
    void secondaryColorChanged();

protected:
    QString pictureKey() const override;

private:
    bool m_isDarkMode = false;
    QColor m_primary;
    QColor m_secondary;
};
