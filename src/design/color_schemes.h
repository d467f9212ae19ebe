#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The three colours of a colour scheme.
struct ColorScheme
{
    QColor primary;
    QColor secondary;
    QColor tertiary;
    bool operator==(const ColorScheme &) const = default;
};

// The seventeen built-in schemes and the rules that derive a custom scheme
// from one colour. Pure functions: the theme service and the custom-colour
// dialog both use them.
namespace ColorSchemes {

inline constexpr const char *customName = "custom";
inline constexpr const char *defaultName = "purple";

// A colour in HSL: hue in degrees (0 to 360; 0 for a grey, black and white),
// saturation and lightness from 0 to 1.
struct Hsl
{
    double hue = 0;
    double saturation = 0;
    double lightness = 0;
};
Hsl toHsl(const QColor &color);
// Each channel rounded to 8 bits.
QColor fromHsl(const Hsl &hsl, int alpha = 255);

// The scheme names in table order ("custom" is not among them).
const QStringList &names();
std::optional<ColorScheme> find(const QString &name);
// Purple's colours: what every unknown name falls back to.
ColorScheme fallback();

// Hue kept, saturation × 0.7 and lightness × 1.1 (clamped); alpha kept.
QColor generateSecondaryColor(const QColor &primary);
// Hue kept, saturation × 0.5 and lightness × 1.2 (clamped); alpha kept.
QColor generateTertiaryColor(const QColor &primary);

// A colour as stored: its 32-bit ARGB value; and back.
qint64 toStored(const QColor &color);
// -1 and values outside 32 bits mark "not set".
std::optional<QColor> fromStored(qint64 value);

} // namespace ColorSchemes
