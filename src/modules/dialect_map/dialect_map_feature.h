#pragma once

#include "framework/feature.h"

// The dialect map.
Feature dialectMapFeature();
