#pragma once

#include "framework/feature.h"

// What the platform floor brings to start-up: the screen metrics and the
// package information.
Feature platformFloor();
