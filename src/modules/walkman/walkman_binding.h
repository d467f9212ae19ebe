/*
 * Binds the walkman route to its lazily made controller, ignoring route arguments.
 */
#pragma once

#include "framework/binding.h"
#include "modules/walkman/walkman_controller.h"

// "/walkman".
class WalkmanBinding : public Binding
{
public:
    void dependencies(const RouteInstance &) override { lazy<WalkmanController>(); }
};
