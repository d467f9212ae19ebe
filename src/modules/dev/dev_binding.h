#pragma once

#include "framework/binding.h"
#include "modules/dev/dev_controller.h"

// "/dev"; a fresh controller each time the page is used again.
class DevBinding : public Binding
{
public:
    void dependencies(const RouteInstance &) override
    {
        lazy<DevController>([] { return new DevController; }, {.recreatable = true});
    }
};
