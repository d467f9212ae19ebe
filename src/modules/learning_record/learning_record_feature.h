#pragma once

#include "framework/feature.h"

// The learning records and the learned-word detail page.
Feature learningRecordFeature();
