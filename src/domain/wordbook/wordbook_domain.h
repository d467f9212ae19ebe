#pragma once

#include "framework/feature.h"

// The flag "custom_wordbook_changed" (see custom_wordbook_changes.h).
Feature wordbookDomain();
