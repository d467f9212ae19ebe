/*
 * Registers DeclensionQueryController through lazy for its route, ignoring the RouteInstance it is
 * handed.
 */
#pragma once

#include "framework/binding.h"
#include "modules/declension/declension_query_controller.h"

// "/declension".
class DeclensionQueryBinding : public Binding
{
public:
    void dependencies(const RouteInstance &) override { lazy<DeclensionQueryController>(); }
};
