#pragma once

#include "framework/feature.h"

// The word-book tab (tab 2), the store, word lists and quick review.
Feature vocabularyFeature();
