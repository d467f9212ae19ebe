#pragma once

#include "framework/feature.h"

// The help centre and the feedback pages.
Feature helpFeature();
