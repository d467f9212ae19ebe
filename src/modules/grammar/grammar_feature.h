#pragma once

#include "framework/feature.h"

// Grammar categories, topics and tests.
Feature grammarFeature();
