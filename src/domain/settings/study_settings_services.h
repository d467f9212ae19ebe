#pragma once

#include "framework/result.h"

#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

// One step of the app cache clearing: what it runs and the lines it logs.
struct AppCacheStep
{
    // Logged when the step succeeds; empty for the steps that log nothing.
    QString successLine;
    // Logged, followed by the error, when it fails.
    QString failurePrefix;
    // Nothing when its service is not registered: the step is skipped,
    // neither counted nor logged.
    std::function<QCoro::Task<std::optional<Status>>()> run;
};

// What the study settings reach above their own floor: the study reminder and
// the icon badge, services of the shell, and the steps of the app cache
// clearing, whose caches belong to every floor. The settings feature installs
// the program's own at start-up; with none installed the reminder and the
// badge count as not registered and the clearing has no steps.
class StudySettingsServices
{
public:
    struct Reminder
    {
        bool enabled = false;
        int hour = 20;
        int minute = 0;
    };

    virtual ~StudySettingsServices() = default;

    // Nothing while the reminder service is not registered.
    virtual std::optional<Reminder> reminder() const = 0;
    // Each completes when the service has; nothing happens without it.
    virtual QCoro::Task<> setReminderEnabled(bool enabled) = 0;
    virtual QCoro::Task<> setReminderTime(int hour, int minute) = 0;
    virtual QCoro::Task<> sendTestReminder() = 0;

    // Nothing while the badge service is not registered.
    virtual std::optional<bool> badgeEnabled() const = 0;
    virtual QCoro::Task<> setBadgeEnabled(bool enabled) = 0;

    // The steps, in the order they run.
    virtual QList<AppCacheStep> cacheSteps() const = 0;

    // Shared, so a call still under way keeps the services it started on.
    static std::shared_ptr<StudySettingsServices> installed();
    static void install(std::shared_ptr<StudySettingsServices> services);
};
