/*
 * Offers the splash controller to its route through a lazy registration.
 */
#pragma once

#include "framework/binding.h"
#include "modules/splash/splash_controller.h"

// "/splash".
class SplashBinding : public Binding
{
public:
    void dependencies(const RouteInstance &) override { lazy<SplashController>(); }
};
