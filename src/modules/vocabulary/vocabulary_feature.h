#pragma once

#include "framework/feature.h"

// The word-book tab (tab 2), the store, word lists and quick review; the
// learner's own books are a feature of their own (custom_wordbooks).
Feature vocabularyFeature();
