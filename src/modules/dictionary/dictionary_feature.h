#pragma once

#include "framework/feature.h"

// The dictionary tab and page.
Feature dictionaryFeature();
