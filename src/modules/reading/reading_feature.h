#pragma once

#include "framework/feature.h"

// The reading tab (tab 1) and the article reader.
Feature readingFeature();
