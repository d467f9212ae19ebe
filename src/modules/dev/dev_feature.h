#pragma once

#include "framework/feature.h"

// The developer pages.
Feature devFeature();
