/*
 * Decides from the window and body sizes whether a page shows two panes or one column; a square
 * window does not count as landscape.
 */
#include "listening_layouts.h"

bool ListeningLayouts::selectionTwoPane(bool largeScreen, qreal windowWidth, qreal windowHeight)
{
    return largeScreen && windowWidth > windowHeight;
}

ListeningTrainingLayout ListeningLayouts::training(qreal bodyWidth, qreal windowWidth, qreal windowHeight)
{
    ListeningTrainingLayout layout;
    layout.twoPane = windowWidth > windowHeight && bodyWidth > twoPaneBodyAbove;
    layout.maxWidth = layout.twoPane ? 0 : columnMaxWidth;
    return layout;
}
