/*
 * Registers the profile edit page's controller lazily as its route's dependency.
 */
#pragma once

#include "framework/binding.h"
#include "modules/mine/profile_edit_controller.h"

// "/mine/profile-edit".
class ProfileEditBinding : public Binding
{
public:
    void dependencies(const RouteInstance &) override { lazy<ProfileEditController>(); }
};
