/*
 * Describes the settings feature to the framework: two routes, a start-up service and the sign-in
 * and sign-out hooks. The service installs the links and makes sure a study settings controller is
 * registered. Signing in reloads that controller after a delay, and signing out removes it.
 */
#include "settings_feature.h"

#include "domain/settings/study_settings_controller.h"
#include "framework/clock.h"
#include "framework/registry.h"
#include "logging/log_utils.h"
#include "modules/settings/settings_controller.h"
#include "modules/settings/study_settings_links.h"

namespace {
constexpr qint64 settingsReloadDelayMs = 500;
} // namespace

Feature settingsFeature()
{
    Feature feature(QStringLiteral("Queyan.Settings"));
    feature.routes = {
        feature.route(QStringLiteral("/settings"), QStringLiteral("设置"), QStringLiteral("SettingsPage"),
            {makeBinding({bind::lazy<SettingsController>()})}),
        feature.route(QStringLiteral("/study-settings"), QStringLiteral("学习设置"), QStringLiteral("StudySettingsPage"),
            {makeBinding({bind::put<StudySettingsController>()})}),
    };
    feature.services = {{StartupSlot::nonCritical(120), []() -> QCoro::Task<Status> {
        // Whoever registered the controller first, its reminder, badge and
        // cache clearing reach the program through these.
        StudySettingsLinks::install();
        // A controller that is already registered is kept, and the builder runs only when there is
        // none.
        Registry::instance().putOrFind<StudySettingsController>([] { return new StudySettingsController; });
        co_return Status::success();
    }}};
    // The hook only schedules the reload and completes at once, so sign-in does not wait for it.
    // The controller is looked up when the timer fires; if it has been removed by then, nothing
    // happens.
    feature.onSignIn = []() -> QCoro::Task<> {
        // Half a second later, so the word books refresh first.
        Timers::after(settingsReloadDelayMs, &Registry::instance(), [] {
            if (StudySettingsController *settings = StudySettingsController::to()) {
                settings->reloadSettingsForNewUser();
                LogUtils::printLog(QStringLiteral("AuthService"), QStringLiteral("学习设置已刷新"));
            }
        });
        co_return;
    };
    feature.onSignOut = [] {
        // The log line appears only when remove() reports that a controller was taken out.
        if (Registry::instance().remove<StudySettingsController>())
            LogUtils::printLog(QStringLiteral("AuthService"), QStringLiteral("学习设置控制器已清理"));
    };
    return feature;
}
