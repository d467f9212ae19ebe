#pragma once

#include "framework/feature.h"

// The text check.
Feature textCheckFeature();
