/*
 * Registers the service, then the controller, whose onInit looks that service up and loads no
 * content without it.
 */
#pragma once

#include "framework/binding.h"
#include "modules/pronunciation/pronunciation_service.h"
#include "modules/pronunciation/pronunciation_controller.h"

// Every "/pronunciation" route.
class PronunciationBinding : public Binding
{
public:
    void dependencies(const RouteInstance &) override
    {
        put(new PronunciationService);
        put(new PronunciationController);
    }
};
