#pragma once

#include <QColor>

// Contrast between two colours as the accessibility guidelines measure it
// (relative luminance, 1:1 to 21:1), and the colour of a given hue that
// reaches a contrast.
namespace Contrast {

// Text, and icons or large text (18.66 px bold, 24 px regular).
inline constexpr double text = 4.5;
inline constexpr double large = 3.0;

// `top` painted over the opaque `bottom`.
QColor over(const QColor &top, const QColor &bottom);
// 0 (black) to 1 (white); the alpha is ignored.
double luminance(const QColor &color);
// `foreground` composited over `background` against `background`.
double ratio(const QColor &foreground, const QColor &background);

// `color` as it is when it reaches `minimum` against `background`, else with
// its lightness moved (hue and saturation kept) just far enough: darker on a
// light background, lighter on a dark one. A background no colour of that hue
// reaches gets the extreme that comes closest. A translucent colour counts as
// it shows on the background; a moved one is opaque.
QColor readable(const QColor &color, const QColor &background, double minimum);

} // namespace Contrast
