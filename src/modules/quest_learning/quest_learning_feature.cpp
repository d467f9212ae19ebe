/*
 * Declares the two quest pages and the cache entry that goes with them. Both routes bind the
 * progress store, so either page can be opened first, and the level page gets its controller from
 * the route's own arguments.
 */
#include "quest_learning_feature.h"

#include "modules/quest_learning/quest_data_manager.h"
#include "modules/quest_learning/quest_learning_controller.h"
#include "modules/quest_learning/quest_map_controller.h"
#include "modules/quest_learning/services/quest_progress_service.h"

Feature questLearningFeature()
{
    Feature feature(QStringLiteral("Queyan.QuestLearning"));
    feature.routes = {
        feature.route(QStringLiteral("/quest-map"), QStringLiteral("俄语闯关"), QStringLiteral("QuestMapPage"),
            {makeBinding({bind::permanent<QuestProgressService>(), bind::lazy<QuestMapController>()})}),
        feature.route(QStringLiteral("/quest-learning"), QStringLiteral("闯关学习"), QStringLiteral("QuestLearningPage"),
            {makeBinding({bind::permanent<QuestProgressService>(), bind::lazy<QuestLearningController>([](const RouteInstance &route) {
                 return new QuestLearningController(route.argument(QStringLiteral("level")));
             })})}),
    };
    // Drops the built list but not the providers, so the next getAllLevels() rebuilds it.
    feature.caches = {{QStringLiteral("questLevels"), []() -> std::optional<Status> {
        QuestDataManager::instance().clearCache();
        return Status::success();
    }}};
    return feature;
}
