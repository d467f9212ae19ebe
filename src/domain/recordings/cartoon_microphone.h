#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <qqmlintegration.h>

// The white cartoon microphone of the empty recordings list: head with its
// grille, neck, handle and two highlights, tinted lines in `accent`. It
// repaints only when its size or colour changes.
class CartoonMicrophone : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // The base class's own "added in 2.0" would hide the type from this 1.0 module.
    QML_ADDED_IN_VERSION(1, 0)
    Q_PROPERTY(QColor accent READ accent WRITE setAccent NOTIFY accentChanged)

public:
    explicit CartoonMicrophone(QQuickItem *parent = nullptr);

    QColor accent() const { return m_accent; }
    void setAccent(const QColor &accent);
    void paint(QPainter *painter) override;

Q_SIGNALS:
    void accentChanged();

private:
    QColor m_accent = QColor(0x68, 0x49, 0xDD);
};
