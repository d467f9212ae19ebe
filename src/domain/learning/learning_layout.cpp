/*
 * Picks the column count and the width limit from the window's size class. The static functions
 * decide and the invokable ones only convert their result to a map, so C++ and QML callers get the
 * same answer.
 */
#include "learning_layout.h"

namespace {
QVariantMap toMap(const LearningLayout::Choice &choice)
{
    return {{QStringLiteral("twoColumn"), choice.twoColumn}, {QStringLiteral("maxWidth"), choice.maxWidth}};
}
} // namespace

LearningLayout::Choice LearningLayout::questionCard(qreal width, qreal height, bool isTablet, bool isDesktop)
{
    // A square window counts as portrait: 800 by 800 gets the default one-column choice even on a
    // tablet.
    const bool landscape = width > height;
    if (!landscape || !(isTablet || isDesktop))
        return {};
    return {true, isDesktop ? 1200 : 1000};
}

LearningLayout::Choice LearningLayout::resultView(bool isTablet, bool isDesktop)
{
    if (!(isTablet || isDesktop))
        return {};
    return {true, isDesktop ? 1000 : 800};
}

QVariantMap LearningLayout::questionCardLayout(qreal width, qreal height, bool isTablet, bool isDesktop) const
{
    return toMap(questionCard(width, height, isTablet, isDesktop));
}

QVariantMap LearningLayout::resultViewLayout(bool isTablet, bool isDesktop) const
{
    return toMap(resultView(isTablet, isDesktop));
}
