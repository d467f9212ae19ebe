#pragma once

#include "framework/feature.h"

// Inviting friends.
Feature inviteFeature();
