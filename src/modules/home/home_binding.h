#pragma once

#include "framework/binding.h"
#include "modules/dictionary/dictionary_controller.h"
#include "modules/feeds/feeds_controller.h"
#include "modules/home/home_controller.h"
#include "modules/reading/reading_controller.h"
#include "modules/vocabulary/vocabulary_controller.h"

// "/home": the shell's controller goes with the route; the four tab
// controllers are made now and kept for the life of the process.
class HomeBinding : public Binding
{
public:
    void dependencies(const RouteInstance &) override
    {
        put(new HomeController);
        putPermanent(new FeedsController);
        putPermanent(new ReadingController);
        putPermanent(new VocabularyController);
        putPermanent(new DictionaryController);
    }
};
