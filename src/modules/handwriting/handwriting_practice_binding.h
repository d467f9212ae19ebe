/*
 * Registers the practice page's controller lazily, as the one dependency of its route.
 */
#pragma once

#include "framework/binding.h"
#include "modules/handwriting/handwriting_practice_controller.h"

// "/handwriting/practice".
class HandwritingPracticeBinding : public Binding
{
public:
    void dependencies(const RouteInstance &) override { lazy<HandwritingPracticeController>(); }
};
