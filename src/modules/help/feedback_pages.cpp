/*
 * Pushes the feedback pages over the current page after making sure that a controller for them is
 * registered. The order matters: ensureFeedbackController() takes the page on top as the owner, so
 * it runs before the push, while that is still the page that opens them. With no current page it
 * registers nothing.
 */
#include "feedback_pages.h"

#include "framework/navigation.h"
#include "framework/page_transition.h"
#include "framework/registry.h"
#include "modules/help/feedback_controller.h"

namespace {

void ensureFeedbackController()
{
    if (Registry::instance().find<FeedbackController>())
        return;
    RouteInstance *opener = Navigation::instance().current();
    if (!opener)
        return;
    // Must stay alive during the next call, so that the controller registered there belongs to the
    // opener.
    Registry::OwnerScope scope(opener->owner());
    FeedbackPages::binding()->dependencies(*opener);
}

QCoro::Task<> pushFeedbackPage(QUrl page)
{
    ensureFeedbackController();
    // In from the right over 300 ms, the page beneath moving aside a little.
    const QVariantMap properties;
    co_await Navigation::instance().push(page, properties, PageTransition::SlideLeft);
}

} // namespace

namespace FeedbackPages {

BindingPtr binding()
{
    // Created at the first call; every caller shares this one binding.
    static const BindingPtr feedbackBinding = makeBinding({bind::put<FeedbackController>()});
    return feedbackBinding;
}

QUrl formUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Queyan/Help/FeedbackPage.qml"));
}

QUrl progressUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Queyan/Help/FeedbackProgressPage.qml"));
}

QCoro::Task<> openForm()
{
    co_await pushFeedbackPage(formUrl());
}

QCoro::Task<> openProgress()
{
    co_await pushFeedbackPage(progressUrl());
}

} // namespace FeedbackPages
