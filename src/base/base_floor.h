#pragma once

#include "framework/feature.h"

// The core's app-wide services: the store, the session, the network monitor,
// the device information, the app configuration, the update check, haptics
// and the data service.
Feature baseFloor();
