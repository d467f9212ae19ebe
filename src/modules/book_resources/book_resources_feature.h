#pragma once

#include "framework/feature.h"

// The e-book resource library.
Feature bookResourcesFeature();
