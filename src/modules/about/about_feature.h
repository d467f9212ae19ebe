#pragma once

#include "framework/feature.h"

// The About page.
Feature aboutFeature();
