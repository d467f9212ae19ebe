#pragma once

#include "framework/feature.h"

// The terms agreement page.
Feature termsFeature();
