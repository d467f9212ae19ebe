#pragma once

#include "framework/feature.h"

// Sign-in, registration and password reset; the WeChat sign-in service.
Feature authFeature();
