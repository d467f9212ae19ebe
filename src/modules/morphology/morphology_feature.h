#pragma once

#include "framework/feature.h"

// Morphological analysis.
Feature morphologyFeature();
