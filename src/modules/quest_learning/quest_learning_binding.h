/*
 * Registers the level controller lazily as the one dependency of its route.
 */
#pragma once

#include "framework/binding.h"
#include "modules/quest_learning/quest_learning_controller.h"

// "/quest-learning".
class QuestLearningBinding : public Binding
{
public:
    void dependencies(const RouteInstance &) override { lazy<QuestLearningController>(); }
};
