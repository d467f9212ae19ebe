#pragma once

#include "framework/feature.h"

// Dictation over a chosen word book.
Feature listeningTrainingFeature();
