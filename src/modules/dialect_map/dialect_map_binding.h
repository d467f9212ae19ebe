/*
 * Registers the map page's controller lazily, when the route's dependencies are set up.
 */
#pragma once

#include "framework/binding.h"
#include "modules/dialect_map/dialect_map_controller.h"

// "/dialect-map".
class DialectMapBinding : public Binding
{
public:
    void dependencies(const RouteInstance &) override { lazy<DialectMapController>(); }
};
