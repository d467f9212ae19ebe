/*
 * Holds one process-wide slot for the installed services; it is empty until install fills it, and
 * a later install replaces what it holds.
 */
#include "study_settings_services.h"

namespace {
std::shared_ptr<StudySettingsServices> &installedStudySettingsServices()
{
    static std::shared_ptr<StudySettingsServices> services;
    return services;
}
} // namespace

std::shared_ptr<StudySettingsServices> StudySettingsServices::installed()
{
    return installedStudySettingsServices();
}

void StudySettingsServices::install(std::shared_ptr<StudySettingsServices> services)
{
    installedStudySettingsServices() = std::move(services);
}
