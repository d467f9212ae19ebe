/*
 * Registers the morphology analysis page's controller lazily as its route's dependency.
 */
#pragma once

#include "framework/binding.h"
#include "modules/morphology/morphology_analysis_controller.h"

// "/morphology-analysis".
class MorphologyAnalysisBinding : public Binding
{
public:
    void dependencies(const RouteInstance &) override { lazy<MorphologyAnalysisController>(); }
};
