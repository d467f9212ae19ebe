#pragma once

#include "framework/feature.h"

// The announcement list and detail pages.
Feature announcementFeature();
