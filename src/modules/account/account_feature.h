#pragma once

#include "framework/feature.h"

// The profile editor, the e-mail change, the account deletion and the user's audio.
Feature accountFeature();
