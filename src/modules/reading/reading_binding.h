#pragma once

#include "framework/binding.h"
#include "modules/reading/reading_controller.h"

// The reading tab, run by "/home".
class ReadingBinding : public Binding
{
public:
    void dependencies(const RouteInstance &) override { putPermanent(new ReadingController); }
};
