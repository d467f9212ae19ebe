#pragma once

#include "framework/feature.h"

// The progressive learning mode ("/progressive-learning/:vocabularyBookId").
Feature progressiveLearningFeature();
