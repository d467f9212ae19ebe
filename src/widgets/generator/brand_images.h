#pragma once

#include <QImage>
#include <QString>

// The program's logo and the five tab icons, drawn by the asset generator.
namespace BrandImages {
// 512 × 512, opaque: a gradient in the default primary colours with "雀"
// over an open book. Pages round its corners themselves.
QImage logo();

// The launcher icon: the logo as a rounded square on a transparent
// background, `side` × `side`.
QImage appIcon(int side);

enum class Tab { Home, Reading, Vocabulary, Dictionary, Mine };
// 96 × 96, transparent background, colourful enough for light and dark bars.
QImage tabIcon(Tab tab);
} // namespace BrandImages
