#pragma once

#include "domain/statistics/share_poster_data.h"

#include <QImage>
#include <QSize>

class QPainter;

// Draws a share poster in its fixed logical size, whatever the window or the
// text-size setting: the card layout (learning and statistics posters), the
// daily check-in layout and the invite layout. A missing avatar, QR or logo
// gets its stand-in; nothing here fails.
namespace SharePosterPainter {

inline constexpr QSize logicalSize {375, 600};
inline constexpr int pixelRatio = 3;

// A 1125 × 1800 picture (device pixel ratio 3). Null images are absent ones.
QImage render(const SharePosterData &data, const QImage &avatar, const QImage &qrCode,
              const PosterIdentity &identity);
// Paints onto `painter` in logical units (0, 0)–(375, 600).
void paint(QPainter &painter, const SharePosterData &data, const QImage &avatar, const QImage &qrCode,
           const PosterIdentity &identity);

} // namespace SharePosterPainter
