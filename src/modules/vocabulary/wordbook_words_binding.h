/*
 * Registers the word list controller lazily for its route, without reading the route.
 */
#pragma once

#include "framework/binding.h"
#include "modules/vocabulary/wordbook_words_controller.h"

// "/wordbook-words".
class WordbookWordsBinding : public Binding
{
public:
    void dependencies(const RouteInstance &) override { lazy<WordbookWordsController>(); }
};
