#pragma once

#include "framework/feature.h"

// The four-choice learning mode ("/traditionalLearning").
Feature traditionalLearningFeature();
