#pragma once

#include "framework/feature.h"

// The feeds tab (tab 0 of the home shell) and the learning tips.
Feature feedsFeature();
