/*
 * Registers the store controller lazily for its route; the route instance itself is not used.
 */
#pragma once

#include "framework/binding.h"
#include "modules/vocabulary/vocabulary_store_controller.h"

// "/vocabulary/store".
class VocabularyStoreBinding : public Binding
{
public:
    void dependencies(const RouteInstance &) override { lazy<VocabularyStoreController>(); }
};
