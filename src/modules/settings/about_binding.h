/*
 * Registers the About page's controller through `lazy` when dependencies are requested.
 */
#pragma once

#include "framework/binding.h"
#include "modules/settings/about_controller.h"

// "/about".
class AboutBinding : public Binding
{
public:
    void dependencies(const RouteInstance &) override { lazy<AboutController>(); }
};
