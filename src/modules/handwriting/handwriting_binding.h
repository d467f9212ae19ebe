/*
 * Registers the converter page's controller lazily, as the one dependency of its route.
 */
#pragma once

#include "framework/binding.h"
#include "modules/handwriting/handwriting_controller.h"

// "/handwriting".
class HandwritingBinding : public Binding
{
public:
    void dependencies(const RouteInstance &) override { lazy<HandwritingController>(); }
};
