#pragma once

#include "framework/feature.h"

// The five-tab home shell; the tabs come from their features.
Feature homeFeature();
