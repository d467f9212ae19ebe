#pragma once

#include "framework/feature.h"

// The announcement service, bound with the application root.
Feature announcementsDomain();
