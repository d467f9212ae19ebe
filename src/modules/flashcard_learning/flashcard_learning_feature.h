#pragma once

#include "framework/feature.h"

// The word and sentence flashcard modes ("/flashcardLearning").
Feature flashcardLearningFeature();
