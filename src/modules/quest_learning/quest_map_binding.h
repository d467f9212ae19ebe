/*
 * Registers the map controller lazily as the one dependency of its route.
 */
#pragma once

#include "framework/binding.h"
#include "modules/quest_learning/quest_map_controller.h"

// "/quest-map".
class QuestMapBinding : public Binding
{
public:
    void dependencies(const RouteInstance &) override { lazy<QuestMapController>(); }
};
