#pragma once

#include "framework/feature.h"

// The word recordings controller, app-wide: every word pronunciation tab
// shares it. Made on its first lookup, and made anew after it was removed.
Feature recordingsDomain();
