/*
 * Assembles the feeds feature: home tab 0 with its page, one binding that covers both controllers,
 * and the learning tips as an app service.
 */
#include "feeds_feature.h"

#include "modules/feeds/feeds_controller.h"
#include "modules/feeds/learning_grid_controller.h"
#include "modules/feeds/learning_tips_service.h"

Feature feedsFeature()
{
    Feature feature(QStringLiteral("Queyan.Feeds"));
    feature.homeTab = HomeTab {0, feature.page(QStringLiteral("FeedsPage")),
        {makeBinding({bind::permanent<FeedsController>(), bind::put<LearningGridController>()})}};
    feature.services = {AppService::onDemand<LearningTipsService>(StartupSlot::root(20))};
    return feature;
}
