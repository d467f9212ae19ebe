#pragma once

#include "framework/feature.h"

// The settings page and the study settings.
Feature settingsFeature();
