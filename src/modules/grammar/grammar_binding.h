/*
 * Registers the grammar controller lazily; the route instance passed in is not consulted.
 */
#pragma once

#include "framework/binding.h"
#include "modules/grammar/grammar_controller.h"

// "/grammar", "/grammarDetail/:id" and "/grammarTest/:id".
class GrammarBinding : public Binding
{
public:
    void dependencies(const RouteInstance &) override { lazy<GrammarController>(); }
};
