/*
 * Registers the language page's controller lazily, ignoring the route instance it is given.
 */
#pragma once

#include "framework/binding.h"
#include "modules/switch_language/language_controller.h"

// "/switchLanguage".
class LanguageBinding : public Binding
{
public:
    void dependencies(const RouteInstance &) override { lazy<LanguageController>(); }
};
