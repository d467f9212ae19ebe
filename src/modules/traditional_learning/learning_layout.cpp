/*
 * Chooses between the default phone layout and two columns, whose maximum width is larger when
 * isDesktop is set, even beside isTablet.
 */
#include "learning_layout.h"

LearningLayoutChoice LearningLayout::questionCard(qreal width, qreal height, bool isTablet, bool isDesktop)
{
    // A square window counts as portrait.
    const bool landscape = width > height;
    if (!landscape || !(isTablet || isDesktop))
        return {};
    return {true, isDesktop ? 1200 : 1000};
}

LearningLayoutChoice LearningLayout::resultView(bool isTablet, bool isDesktop)
{
    if (!(isTablet || isDesktop))
        return {};
    return {true, isDesktop ? 1000 : 800};
}
