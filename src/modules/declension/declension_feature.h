#pragma once

#include "framework/feature.h"

// The declension query page.
Feature declensionFeature();
