/*
 * Supplies a route's LearningStatisticsController through lazy, whatever route instance is passed
 * in.
 */
#pragma once

#include "framework/binding.h"
#include "modules/mine/learning_statistics_controller.h"

// "/learning-statistics".
class LearningStatisticsBinding : public Binding
{
public:
    void dependencies(const RouteInstance &) override { lazy<LearningStatisticsController>(); }
};
