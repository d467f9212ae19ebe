#include "contrast.h"

#include <algorithm>
#include <cmath>

namespace {
double contrastLinear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double contrastOf(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// In 8-bit RGB, as every colour of the design is written.
QColor contrastAtLightness(const QColor &hsl, double lightness)
{
    return QColor::fromRgb(QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), float(lightness)).rgb());
}
} // namespace

namespace Contrast {

QColor over(const QColor &top, const QColor &bottom)
{
    const double a = top.alphaF();
    const auto mix = [a](int t, int b) { return int(std::lround(t * a + b * (1 - a))); };
    return QColor(mix(top.red(), bottom.red()), mix(top.green(), bottom.green()), mix(top.blue(), bottom.blue()));
}

double luminance(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return 0.2126 * contrastLinear(rgb.red()) + 0.7152 * contrastLinear(rgb.green())
        + 0.0722 * contrastLinear(rgb.blue());
}

double ratio(const QColor &foreground, const QColor &background)
{
    return contrastOf(luminance(over(foreground, background)), luminance(background));
}

QColor readable(const QColor &color, const QColor &background, double minimum)
{
    const QColor opaqueBackground = over(background, Qt::white);
    if (ratio(color, opaqueBackground) >= minimum)
        return color;
    const QColor hsl = over(color, opaqueBackground).toHsl();
    const double start = hsl.lightnessF();
    const double backgroundLuminance = luminance(opaqueBackground);
    const auto reaches = [&](double lightness) {
        return contrastOf(luminance(contrastAtLightness(hsl, lightness)), backgroundLuminance) >= minimum;
    };
    // Towards black on a light background, towards white on a dark one; the
    // other way when that end cannot reach the contrast.
    const bool lightBackground = contrastOf(backgroundLuminance, 0) >= contrastOf(backgroundLuminance, 1);
    double end = lightBackground ? 0.0 : 1.0;
    if (!reaches(end))
        end = 1.0 - end;
    if (!reaches(end)) {
        const double black = contrastOf(luminance(contrastAtLightness(hsl, 0)), backgroundLuminance);
        const double white = contrastOf(luminance(contrastAtLightness(hsl, 1)), backgroundLuminance);
        return contrastAtLightness(hsl, black >= white ? 0.0 : 1.0);
    }
    // The lightness nearest the colour's own that still reaches it.
    double near = start, far = end;
    for (int step = 0; step < 24; ++step) {
        const double middle = (near + far) / 2;
        (reaches(middle) ? far : near) = middle;
    }
    QColor found = contrastAtLightness(hsl, far);
    // Rounding to 8-bit channels may land a hair short.
    for (int step = 0; step < 8 && contrastOf(luminance(found), backgroundLuminance) < minimum; ++step) {
        far = std::clamp(far + (end > start ? 0.004 : -0.004), 0.0, 1.0);
        found = contrastAtLightness(hsl, far);
    }
    return found;
}

} // namespace Contrast
