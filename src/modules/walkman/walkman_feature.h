#pragma once

#include "framework/feature.h"

// The walkman player.
Feature walkmanFeature();
