#pragma once

#include "framework/feature.h"

// Cursive rendering and the practice board.
Feature handwritingFeature();
