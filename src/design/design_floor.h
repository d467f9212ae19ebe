#pragma once

#include "framework/feature.h"

// The theme and the font size.
Feature designFloor();
