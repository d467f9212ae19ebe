/*
 * Sets up what the "/text-check" route needs: a TextCheckApiService over the shared HttpUtils and
 * a TextCheckController, each registered lazily and so not built here.
 */
#pragma once

#include "framework/binding.h"
#include "base/http_utils.h"
#include "modules/text_check/text_check_api_service.h"
#include "modules/text_check/text_check_controller.h"

// "/text-check".
class TextCheckBinding : public Binding
{
public:
    void dependencies(const RouteInstance &) override
    {
        lazy<TextCheckApiService>([] { return new TextCheckApiService(HttpUtils::instance()); }, {.recreatable = true});
        lazy<TextCheckController>();
    }
};
