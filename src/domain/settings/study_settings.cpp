/*
 * Fetches the study settings controller through ensure(), keeping no pointer here.
 */
#include "study_settings.h"

#include "domain/settings/study_settings_controller.h"

StudySettingsController *StudySettings::controller()
{
    return StudySettingsController::ensure();
}
