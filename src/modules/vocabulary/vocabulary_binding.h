#pragma once

#include "framework/binding.h"
#include "modules/vocabulary/vocabulary_controller.h"

// The word-book tab, run by "/home".
class VocabularyBinding : public Binding
{
public:
    void dependencies(const RouteInstance &) override { putPermanent(new VocabularyController); }
};
