#pragma once

#include "framework/binding.h"
#include "modules/feeds/feeds_controller.h"

// The feeds tab, run by "/home".
class FeedsBinding : public Binding
{
public:
    void dependencies(const RouteInstance &) override { putPermanent(new FeedsController); }
};
