/*
 * Registers a lazy builder for the settings page's controller, nothing else.
 */
#pragma once

#include "framework/binding.h"
#include "modules/settings/settings_controller.h"

// "/settings".
class SettingsBinding : public Binding
{
public:
    void dependencies(const RouteInstance &) override { lazy<SettingsController>(); }
};
