#pragma once

#include "framework/feature.h"

// Stress marking.
Feature stressFeature();
