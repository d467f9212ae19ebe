/*
 * Assembles the learning statistics page as a feature value: a route whose controller is built
 * lazily from the route's arguments, a service started on demand, and a sign-out step that empties
 * the leaderboard's cache.
 */
#include "statistics_feature.h"

#include "base/session/session_events.h"
#include "domain/statistics/leaderboard_service.h"
#include "domain/statistics/learning_milestone_service.h"
#include "framework/registry.h"
#include "modules/statistics/learning_statistics_controller.h"

Feature statisticsFeature()
{
    Feature feature(QStringLiteral("Queyan.Statistics"));
    feature.routes = {
        feature.route(QStringLiteral("/learning-statistics"), QStringLiteral("学习统计"), QStringLiteral("LearningStatisticsPage"),
            {makeBinding({bind::lazy<LearningStatisticsController>([](const RouteInstance &route) {
                return new LearningStatisticsController(LearningStatisticsController::initialTabOf(route.arguments()));
            })})}),
    };
    feature.services = {AppService::onDemand<LearningMilestoneService>(StartupSlot::nonCritical(110))};
    // An open statistics page stays: its controller clears it on sign-out.
    feature.onSignOut = [] {
        // The cache is cleared by the leaving user's id, taken from the session events when the
        // sign-out runs, not when the feature is built.
        LeaderboardService::instance().clearAllCache(SessionEvents::instance()->leavingUserId());
    };
    return feature;
}
