/*
 * Computes where the quest map's nodes and path lie from the window's shape. QuestMapLayout::of
 * fixes the measures once; nodeX, segment and stretchKey then derive their results from them and a
 * level's index, and QuestLayouts repeats the wide test for QML.
 */
#include "modules/quest_learning/quest_map_layout.h"

namespace {
// sin(i × π/2) for i mod 4, exactly.
constexpr qreal questSwing[4] = {0, 1, 0, -1};
} // namespace

QuestMapLayout QuestMapLayout::of(bool tablet, bool desktop, qreal windowWidth, qreal windowHeight,
                                  qreal availableWidth)
{
    QuestMapLayout layout;
    layout.wide = (tablet || desktop) && windowWidth > windowHeight;
    if (layout.wide) {
        layout.nodeSize = 110;
        layout.gap = 35;
    } else if (tablet) {
        layout.nodeSize = 100;
        layout.gap = 40;
    }
    // Needs the final sizes: 145 when wide, 140 on other tablets, 110 otherwise.
    layout.rowHeight = layout.nodeSize + layout.gap;
    layout.canvasWidth = layout.wide ? 800 : availableWidth;
    layout.centreX = layout.wide ? 400 : availableWidth / 2;
    layout.amplitude = layout.wide ? 200 : 0.25 * availableWidth;
    layout.sidePadding = layout.wide ? 40 : 0;
    return layout;
}

qreal QuestMapLayout::nodeX(int index) const
{
    // C++ gives -1 % 4 as -1, so the added 4 keeps the table index in 0 to 3.
    return centreX + amplitude * questSwing[((index % 4) + 4) % 4];
}

QuestMapLayout::Segment QuestMapLayout::segment(int index) const
{
    const QPointF from(nodeX(index), nodeCentreY(index));
    const QPointF to(nodeX(index + 1), nodeCentreY(index + 1));
    // Both control points lie at mid-height, so the curve leaves and enters the nodes vertically.
    return {from, from + QPointF(0, rowHeight / 2), to - QPointF(0, rowHeight / 2), to};
}

QString QuestMapLayout::stretchKey(int index) const
{
    return QStringLiteral("%1/%2/%3/%4/%5")
        .arg(nodeSize)
        .arg(rowHeight)
        .arg(centreX)
        .arg(amplitude)
        .arg(((index % 4) + 4) % 4);
}

bool QuestLayouts::largeView(bool tablet, bool desktop, qreal windowWidth, qreal windowHeight)
{
    return (tablet || desktop) && windowWidth > windowHeight;
}

bool QuestLayouts::largerSizes(bool tablet, bool desktop, qreal windowWidth, qreal windowHeight)
{
    // Adds tablets held upright; an upright desktop window gets false.
    return largeView(tablet, desktop, windowWidth, windowHeight) || tablet;
}
