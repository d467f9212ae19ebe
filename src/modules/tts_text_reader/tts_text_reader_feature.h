#pragma once

#include "framework/feature.h"

// The read-aloud text reader.
Feature ttsTextReaderFeature();
