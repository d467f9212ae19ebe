#include "help_feature.h"

#include "modules/help/feedback_pages.h"
#include "modules/help/help_center_controller.h"

Feature helpFeature()
{
    Feature feature(QStringLiteral("Queyan.Help"));
    feature.routes = {
        feature.route(QStringLiteral("/help"), QStringLiteral("帮助中心"), QStringLiteral("HelpCenterPage"),
            {makeBinding({bind::lazy<HelpCenterController>()})}),
        // By name for the pages of other features (About); the help centre
        // pushes the form over itself, sharing one controller with the progress page.
        feature.route(QStringLiteral("/feedback"), QStringLiteral("意见反馈"), QStringLiteral("FeedbackPage"), {FeedbackPages::binding()}),
    };
    return feature;
}
