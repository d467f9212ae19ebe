#pragma once

#include "framework/binding.h"
#include "modules/settings/study_settings_controller.h"

// "/study-settings"; the app-wide controller stays when one is registered.
class StudySettingsBinding : public Binding
{
public:
    void dependencies(const RouteInstance &) override { put(new StudySettingsController); }
};
