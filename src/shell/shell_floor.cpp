/*
 * Builds the feature that lists the shell's services, each with its own start-up slot, numbered
 * upwards in list order. The retention service looks up the activity tracker when it checks and
 * sends nothing if that is not registered, so the tracker has to stay listed.
 */
#include "shell_floor.h"

#include "shell/app_badge_service.h"
#include "shell/app_lifecycle_service.h"
#include "shell/deep_link_service.h"
#include "shell/holiday_egg_service.h"
#include "shell/study_reminder_service.h"
#include "shell/user_activity_tracker.h"
#include "shell/user_retention_service.h"

Feature shellFloor()
{
    Feature floor(QStringLiteral("Queyan.Shell"));
    floor.services = {
        AppService::onDemand<AppBadgeService>(StartupSlot::nonCritical(40)),
        AppService::putOrFind<StudyReminderService>(StartupSlot::nonCritical(50)),
        AppService::onDemand<UserActivityTracker>(StartupSlot::nonCritical(60)),
        AppService::putOrFind<UserRetentionService>(StartupSlot::nonCritical(70)),
        AppService::putOrFind<HolidayEggService>(StartupSlot::nonCritical(80)),
        AppService::putOrFind<AppLifecycleService>(StartupSlot::nonCritical(130)),
        AppService::putOrFind<DeepLinkService>(StartupSlot::nonCritical(140)),
    };
    return floor;
}
