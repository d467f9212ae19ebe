#pragma once

#include "framework/feature.h"

// Settings, study settings, About and the help centre.
Feature settingsFeature();
