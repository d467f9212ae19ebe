#pragma once

#include "framework/feature.h"

// The pronunciation guide, syllable table and quiz.
Feature pronunciationFeature();
