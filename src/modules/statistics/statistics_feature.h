#pragma once

#include "framework/feature.h"

// The learning statistics page with the leaderboard, and the milestones.
Feature statisticsFeature();
