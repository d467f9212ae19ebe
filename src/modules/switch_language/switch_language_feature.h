#pragma once

#include "framework/feature.h"

// The language switch page.
Feature switchLanguageFeature();
