#pragma once

#include "framework/feature.h"

// The learner's own word books: the list, the form, the word search and the
// words of one book.
Feature customWordbooksFeature();
