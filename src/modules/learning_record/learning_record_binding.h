/*
 * Registers the learning record's controller through lazy when a route's dependencies are set up.
 */
#pragma once

#include "framework/binding.h"
#include "modules/learning_record/learning_record_controller.h"

// "/learning-record" and "/learning-record/detail".
class LearningRecordBinding : public Binding
{
public:
    void dependencies(const RouteInstance &) override { lazy<LearningRecordController>(); }
};
