/*
 * Holds the built-in colour schemes and derives companion colours for a custom one. A lookup by
 * name scans the table and returns its three listed colours; a custom primary instead goes through
 * HSL, has its saturation and lightness scaled, and comes back as RGB. Storage helpers turn a
 * colour into an integer and validate it on the way back. Apart from a name list built once, no
 * state is kept.
 */
#include "color_schemes.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

namespace {
struct Entry
{
    const char *name;
    QRgb primary;
    QRgb secondary;
    QRgb tertiary;
};

// The names are the lookup keys and their order is the order of names(). The row named by
// defaultName must stay, because fallback() relies on it. Secondary and tertiary are listed, not
// derived: purple's secondary here is 0xFF8A74C4, while the derivation would give 0xFF8875CE.
constexpr Entry table[] = {
    {"purple", 0xFF6849DD, 0xFF8A74C4, 0xFF7B68EE},     {"blue", 0xFF3262C7, 0xFF3980B6, 0xFF4A90E2},
    {"green", 0xFF9BE34F, 0xFF7CB342, 0xFF66BB6A},      {"orange", 0xFFE79641, 0xFFFF9800, 0xFFFFB74D},
    {"teal", 0xFF009688, 0xFF4DB6AC, 0xFF80CBC4},       {"pink", 0xFFA55C75, 0xFFF06292, 0xFFF48FB1},
    {"indigo", 0xFF3F51B5, 0xFF5C6BC0, 0xFF7986CB},     {"cyan", 0xFF00BCD4, 0xFF26C6DA, 0xFF4DD0E1},
    {"amber", 0xFFFFC107, 0xFFFFD54F, 0xFFFFE082},      {"deepPurple", 0xFF673AB7, 0xFF7E57C2, 0xFF9575CD},
    {"lightBlue", 0xFF03A9F4, 0xFF29B6F6, 0xFF4FC3F7},  {"lime", 0xFF565840, 0xFFD4E157, 0xFFDCE775},
    {"brown", 0xFF795548, 0xFF8D6E63, 0xFFA1887F},      {"rose", 0xFFE91E63, 0xFFEC407A, 0xFFF06292},
    {"emerald", 0xFF00A86B, 0xFF00C853, 0xFF4CAF50},    {"navy", 0xFF1A237E, 0xFF283593, 0xFF3949AB},
    {"black", 0xFF212121, 0xFF424242, 0xFF616161},
};

} // namespace

namespace ColorSchemes {

// The textbook conversion in doubles: QColor's HSL works in 16-bit steps,
// which moves the derived colours off by one in some channels.
Hsl toHsl(const QColor &color)
{
    const double r = color.red() / 255.0, g = color.green() / 255.0, b = color.blue() / 255.0;
    const double max = std::max({r, g, b}), min = std::min({r, g, b});
    const double delta = max - min;
    Hsl hsl;
    hsl.lightness = (max + min) / 2;
    if (delta == 0)
        return hsl;
    // The divisor is zero at lightness 0 or 1, but those are black and white, which have already
    // returned as greys. For 0xFF6849DD lightness is 147/255 = 0.576, saturation 0.685 and hue
    // (104 - 73) / 148 + 4 = 4.21 sextants, or 252.6 degrees.
    hsl.saturation = hsl.lightness == 1.0 ? 0.0 : std::clamp(delta / (1 - std::abs(2 * hsl.lightness - 1)), 0.0, 1.0);
    double hue;
    if (max == r)
        hue = std::fmod((g - b) / delta, 6.0);
    else if (max == g)
        hue = (b - r) / delta + 2;
    else
        hue = (r - g) / delta + 4;
    hue *= 60;
    // fmod keeps the sign of its dividend, so a red with more blue than green comes out negative:
    // 255, 0, 51 gives -12, which becomes 348.
    if (hue < 0)
        hue += 360;
    hsl.hue = hue;
    return hsl;
}

QColor fromHsl(const Hsl &hsl, int alpha)
{
    // Chroma is the spread between the largest and smallest channel; x is the middle channel's
    // share, and m lifts all three to the wanted lightness. The sextant of the hue decides which
    // channel gets which. A hue of 360 lands in the last branch with x = 0 and gives the same red
    // as 0.
    const double chroma = (1 - std::abs(2 * hsl.lightness - 1)) * hsl.saturation;
    const double h = hsl.hue / 60;
    const double x = chroma * (1 - std::abs(std::fmod(h, 2.0) - 1));
    const double m = hsl.lightness - chroma / 2;
    double r = 0, g = 0, b = 0;
    if (h < 1)
        std::tie(r, g, b) = std::tuple(chroma, x, 0.0);
    else if (h < 2)
        std::tie(r, g, b) = std::tuple(x, chroma, 0.0);
    else if (h < 3)
        std::tie(r, g, b) = std::tuple(0.0, chroma, x);
    else if (h < 4)
        std::tie(r, g, b) = std::tuple(0.0, x, chroma);
    else if (h < 5)
        std::tie(r, g, b) = std::tuple(x, 0.0, chroma);
    else
        std::tie(r, g, b) = std::tuple(chroma, 0.0, x);
    const auto channel = [m](double v) { return std::clamp(int(std::lround((v + m) * 255)), 0, 255); };
    return QColor(channel(r), channel(g), channel(b), alpha);
}

} // namespace ColorSchemes

namespace {
using ColorSchemes::Hsl;

QColor derive(const QColor &primary, double saturationFactor, double lightnessFactor)
{
    Hsl hsl = ColorSchemes::toHsl(primary);
    hsl.saturation = std::clamp(hsl.saturation * saturationFactor, 0.0, 1.0);
    // Factors above 1 can overshoot: lightness 0.9 × 1.2 = 1.08 is held at 1, which is white.
    hsl.lightness = std::clamp(hsl.lightness * lightnessFactor, 0.0, 1.0);
    return ColorSchemes::fromHsl(hsl, primary.alpha());
}
} // namespace

namespace ColorSchemes {

const QStringList &names()
{
    static const QStringList list = [] {
        QStringList out;
        for (const Entry &entry : table)
            out.append(QString::fromLatin1(entry.name));
        return out;
    }();
    return list;
}

std::optional<ColorScheme> find(const QString &name)
{
    for (const Entry &entry : table) {
        // The match is exact and case-sensitive; "custom" finds nothing.
        if (name == QLatin1String(entry.name))
            return ColorScheme{QColor::fromRgba(entry.primary), QColor::fromRgba(entry.secondary),
                               QColor::fromRgba(entry.tertiary)};
    }
    return std::nullopt;
}

ColorScheme fallback()
{
    // Dereferenced without a check, so defaultName must match a table row.
    return *find(QString::fromLatin1(defaultName));
}

QColor generateSecondaryColor(const QColor &primary)
{
    return derive(primary, 0.7, 1.1);
}

QColor generateTertiaryColor(const QColor &primary)
{
    return derive(primary, 0.5, 1.2);
}

qint64 toStored(const QColor &color)
{
    return qint64(color.rgba());
}

std::optional<QColor> fromStored(qint64 value)
{
    // Zero passes as fully transparent black, so it cannot stand for "not set".
    if (value < 0 || value > 0xFFFFFFFFLL)
        return std::nullopt;
    return QColor::fromRgba(QRgb(value));
}

} // namespace ColorSchemes
