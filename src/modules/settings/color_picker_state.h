#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <qqmlintegration.h>

// What the simple colour picker shows and changes: the colour being chosen,
// its hue, saturation and lightness for the sliders, and the preset grid.
// Nothing is stored; the dialog hands the colour back when it is confirmed.
class SimpleColorPickerState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor selectedColor READ selectedColor WRITE setSelectedColor NOTIFY selectedColorChanged)
    // Read afresh from the colour at every change; a grey reads hue 0.
    Q_PROPERTY(double hue READ hue NOTIFY selectedColorChanged)
    Q_PROPERTY(double saturation READ saturation NOTIFY selectedColorChanged)
    Q_PROPERTY(double lightness READ lightness NOTIFY selectedColorChanged)
    Q_PROPERTY(QString hexText READ hexText NOTIFY selectedColorChanged)
    Q_PROPERTY(QList<QColor> presets READ presets CONSTANT)

public:
    using QObject::QObject;

    QColor selectedColor() const { return m_color; }
    void setSelectedColor(const QColor &color);
    double hue() const;
    double saturation() const;
    double lightness() const;
    QString hexText() const { return hexTextOf(m_color); }

    // The grid's colours, in the order shown, all opaque.
    static QList<QColor> presets();
    // A preset is marked only when its ARGB value is the chosen one's.
    Q_INVOKABLE static bool sameColor(const QColor &a, const QColor &b);
    // One component replaced, the others as the colour has them now; alpha kept.
    Q_INVOKABLE void setHue(double degrees);
    Q_INVOKABLE void setSaturation(double value);
    Q_INVOKABLE void setLightness(double value);

    // "#6849DD": red, green and blue in upper-case hexadecimal, no alpha.
    Q_INVOKABLE static QString hexTextOf(const QColor &color);

Q_SIGNALS:
    void selectedColorChanged();

private:
    enum class Component { Hue, Saturation, Lightness };
    void replace(Component component, double value);

    QColor m_color = QColor(0xFF6849DD);
};

// The custom scheme sheet's three colours while the user edits them: read
// from the theme service when the sheet opens, handed to it only by apply().
class CustomSchemeDraft : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor primary READ primary NOTIFY colorsChanged)
    Q_PROPERTY(QColor secondary READ secondary NOTIFY colorsChanged)
    Q_PROPERTY(QColor tertiary READ tertiary NOTIFY colorsChanged)

public:
    // The stored custom colours when there are three, else the active scheme's.
    explicit CustomSchemeDraft(QObject *parent = nullptr);

    QColor primary() const { return m_primary; }
    QColor secondary() const { return m_secondary; }
    QColor tertiary() const { return m_tertiary; }

    // A new primary brings its derived secondary and tertiary, replacing
    // whatever was chosen for them.
    Q_INVOKABLE void choosePrimary(const QColor &color);
    Q_INVOKABLE void chooseSecondary(const QColor &color);
    Q_INVOKABLE void chooseTertiary(const QColor &color);
    // The picker's answer for row 0 (primary), 1 or 2; another row is ignored.
    Q_INVOKABLE void choose(int row, const QColor &color);
    // The three colours as they stand, in order, then the success toast.
    Q_INVOKABLE void apply();

    Q_INVOKABLE static QString hexTextOf(const QColor &color) { return SimpleColorPickerState::hexTextOf(color); }

Q_SIGNALS:
    void colorsChanged();

private:
    QColor m_primary;
    QColor m_secondary;
    QColor m_tertiary;
};
