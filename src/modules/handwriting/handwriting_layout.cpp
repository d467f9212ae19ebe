/*
 * Turns a window size into the measures the two pages use, and picks black or white to stand on a
 * colour. The functions keep no state, so the same size gives the same layout.
 */
#include "handwriting_layout.h"

#include <algorithm>
#include <cmath>

namespace {
bool isTablet(qreal width)
{
    return width >= 600 && width < 1200;
}
} // namespace

ConverterLayout HandwritingLayouts::converter(qreal width, qreal height)
{
    ConverterLayout layout;
    layout.wide = width >= wideFrom;
    // Wide and large overlap: a width of 1000 is both, while 1200 is wide but no longer large.
    layout.large = isTablet(width);
    layout.margin = layout.large ? 24 : 16;
    // A height of 1000 gives 400; a height of 600 would give 240 and is raised to 300.
    layout.paperHeight = std::clamp<qreal>(height * 0.4, 300, 500);
    layout.textMargin = layout.large ? 8 : 4;
    return layout;
}

PracticeLayout HandwritingLayouts::practice(qreal width, qreal height)
{
    PracticeLayout layout;
    layout.wide = width >= wideFrom;
    layout.phone = width < 600;
    layout.large = isTablet(width);
    layout.swatches = layout.phone ? 3 : 4;
    layout.opacity = !layout.phone;
    layout.drawingHeight = layout.phone ? std::clamp<qreal>(height / 2, 400, 600) : layout.large ? 500 : 450;
    layout.phraseSize = layout.large ? 32 : 24;
    layout.toolbarHeight = layout.large ? 100 : 90;
    layout.brushSliderWidth = layout.large ? 120 : layout.phone ? 80 : 100;
    return layout;
}

QColor HandwritingLayouts::contrastColor(const QColor &color)
{
    const auto channel = [](float fraction) { return std::lround(fraction * 255); };
    const double brightness
        = (299.0 * channel(color.redF()) + 587.0 * channel(color.greenF()) + 114.0 * channel(color.blueF())) / 1000.0;
    // The default font colour (44, 62, 80) weighs about 58.7, so it gets white.
    return brightness > 128 ? QColor(Qt::black) : QColor(Qt::white);
}
