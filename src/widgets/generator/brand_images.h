#pragma once

#include <QImage>
#include <QString>

// The program's logo, the five tab icons and the head mask, drawn by the asset generator.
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

// 256 × 256: a white head-and-shoulders silhouette on a transparent ground,
// for cutting a picture to a person's outline.
QImage maskHead();
} // namespace BrandImages
