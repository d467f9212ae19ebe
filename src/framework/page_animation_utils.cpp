/*
 * Both calls end in one Navigation push; navigateWithSlide only moves its arguments on to
 * navigateTo, whose coroutine keeps them while it waits.
 */
#include "page_animation_utils.h"

#include "framework/navigation.h"

QCoro::Task<QVariant> PageAnimationUtils::navigateTo(QUrl page, QVariantMap properties)
{
    co_return co_await Navigation::instance().push(page, properties, PageTransition::SlideFromRight);
}

QCoro::Task<QVariant> PageAnimationUtils::navigateWithSlide(QUrl page, QVariantMap properties)
{
    return navigateTo(std::move(page), std::move(properties));
}
