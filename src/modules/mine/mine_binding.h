#pragma once

#include "framework/binding.h"
#include "modules/mine/mine_controller.h"

// The Me tab, run last by "/home".
class MineBinding : public Binding
{
public:
    void dependencies(const RouteInstance &) override { putPermanent(new MineController); }
};
