#pragma once

#include <QCoroTask>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

// Pushing a page without a route name with the slide from the right (350 ms,
// ease-out cubic; PageTransition::SlideFromRight). Completes with the value
// the page is closed with.
class PageAnimationUtils
{
public:
    static QCoro::Task<QVariant> navigateTo(QUrl page, QVariantMap properties = {});
    static QCoro::Task<QVariant> navigateWithSlide(QUrl page, QVariantMap properties = {});

    static constexpr int slideDurationMs = 350;
};
