/*
 * Registers InviteController lazily when the route's dependencies are set up.
 */
#pragma once

#include "framework/binding.h"
#include "modules/invite/invite_controller.h"

// "/invite".
class InviteBinding : public Binding
{
public:
    void dependencies(const RouteInstance &) override { lazy<InviteController>(); }
};
