#pragma once

#include "framework/feature.h"

// The Me tab (tab 4).
Feature mineFeature();
