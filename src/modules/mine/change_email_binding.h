/*
 * Supplies a route's ChangeEmailController through lazy, whatever route instance is passed in.
 */
#pragma once

#include "framework/binding.h"
#include "modules/mine/change_email_controller.h"

// "/change-email".
class ChangeEmailBinding : public Binding
{
public:
    void dependencies(const RouteInstance &) override { lazy<ChangeEmailController>(); }
};
