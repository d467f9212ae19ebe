/*
 * Registers the alphabet page's controller lazily; the route instance is not consulted.
 */
#pragma once

#include "framework/binding.h"
#include "modules/alphabet/alphabet_controller.h"

// "/alphabet".
class AlphabetBinding : public Binding
{
public:
    void dependencies(const RouteInstance &) override { lazy<AlphabetController>(); }
};
