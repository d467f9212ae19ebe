#pragma once

#include "framework/feature.h"

// The flag "learning_completed", and the services that save and sync learning results.
Feature learningDomain();
