#include "mine_feature.h"

#include "base/session/session_events.h"
#include "base/sp_service.h"
#include "domain/statistics/leaderboard_service.h"
#include "domain/statistics/learning_milestone_service.h"
#include "framework/registry.h"
#include "modules/mine/change_email_controller.h"
#include "modules/mine/delete_account_flow.h"
#include "modules/mine/learning_statistics_controller.h"
#include "modules/mine/mine_controller.h"
#include "modules/mine/my_audio_controller.h"
#include "modules/mine/profile_edit_controller.h"

Feature mineFeature()
{
    Feature feature(QStringLiteral("Queyan.Mine"));
    feature.routes = {
        feature.route(QStringLiteral("/delete-account-flow"), QStringLiteral("注销账号"), QStringLiteral("DeleteAccountFlowPage")),
        feature.route(QStringLiteral("/mine/profile-edit"), QStringLiteral("编辑个人资料"), QStringLiteral("ProfileEditPage"),
            {makeBinding({bind::lazy<ProfileEditController>()})}),
        feature.route(QStringLiteral("/change-email"), QStringLiteral("修改邮箱"), QStringLiteral("ChangeEmailPage"),
            {makeBinding({bind::lazy<ChangeEmailController>()})}),
        feature.route(QStringLiteral("/my-audio"), QStringLiteral("我的音频"), QStringLiteral("MyAudioPage"),
            {makeBinding({bind::lazy<MyAudioController>()})}),
        feature.route(QStringLiteral("/learning-statistics"), QStringLiteral("学习统计"), QStringLiteral("LearningStatisticsPage"),
            {makeBinding({bind::lazy<LearningStatisticsController>([](const RouteInstance &route) {
                return new LearningStatisticsController(LearningStatisticsController::initialTabOf(route.arguments()));
            })})}),
    };
    feature.homeTab = HomeTab {MineController::tabIndex, feature.page(QStringLiteral("MinePage")),
        {makeBinding({bind::permanent<MineController>()})},
        []() -> std::optional<QCoro::Task<>> {
            if (MineController *mine = Registry::instance().find<MineController>())
                return mine->refreshData();
            return std::nullopt;
        },
        [] {
            if (MineController *mine = Registry::instance().find<MineController>())
                mine->onTabSelected();
        }};
    feature.services = {AppService::putOrFind<LearningMilestoneService>(StartupSlot::nonCritical(110))};
    // Signing in again withdraws a deletion request, as its page promised.
    feature.onSignIn = []() -> QCoro::Task<> {
        if (SpService *store = SpService::to())
            store->remove(DeleteAccountFlow::pendingKey);
        co_return;
    };
    // An open statistics page stays: its controller clears it on sign-out.
    feature.onSignOut = [] {
        LeaderboardService::instance().clearAllCache(SessionEvents::instance()->leavingUserId());
    };
    return feature;
}
