#pragma once

#include "framework/feature.h"

// The speech services, in the order the speech facade needs them.
Feature speechFloor();
