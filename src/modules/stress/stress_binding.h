/*
 * Registers the stress page's controller lazily, ignoring the route instance it is given.
 */
#pragma once

#include "framework/binding.h"
#include "modules/stress/stress_controller.h"

// "/stress".
class StressBinding : public Binding
{
public:
    void dependencies(const RouteInstance &) override { lazy<StressController>(); }
};
