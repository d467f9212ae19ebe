#pragma once

#include "framework/feature.h"

// The Me tab (tab 4), the profile, the user's audio and the statistics.
Feature mineFeature();
