#pragma once

#include "domain/settings/study_settings_services.h"

// The study settings' reach into the rest of the program: the shell's study
// reminder and icon badge, as registered at the time of each call, and the
// thirteen steps of the app cache clearing over the caches of every floor.
class StudySettingsLinks : public StudySettingsServices
{
public:
    // Installs the program's links once; later calls keep them.
    static void install();

    std::optional<Reminder> reminder() const override;
    QCoro::Task<> setReminderEnabled(bool enabled) override;
    QCoro::Task<> setReminderTime(int hour, int minute) override;
    QCoro::Task<> sendTestReminder() override;
    std::optional<bool> badgeEnabled() const override;
    QCoro::Task<> setBadgeEnabled(bool enabled) override;
    QList<AppCacheStep> cacheSteps() const override;
};
