#pragma once

#include "framework/feature.h"

// The splash page.
Feature splashFeature();
