#pragma once

#include "framework/feature.h"

// The 33-letter alphabet table.
Feature alphabetFeature();
