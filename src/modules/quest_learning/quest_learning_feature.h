#pragma once

#include "framework/feature.h"

// The quest map and its levels.
Feature questLearningFeature();
