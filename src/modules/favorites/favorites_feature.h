#pragma once

#include "framework/feature.h"

// Favourite words and their categories.
Feature favoritesFeature();
