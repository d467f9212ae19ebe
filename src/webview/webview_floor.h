#pragma once

#include "framework/feature.h"

// The in-program web page as the way out of a marketing poster's web link.
Feature webviewFloor();
