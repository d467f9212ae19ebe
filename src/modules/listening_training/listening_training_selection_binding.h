/*
 * Registers the dictation service and its controller lazily for one route, the service before the
 * controller that uses it.
 */
#pragma once

#include "framework/binding.h"
#include "modules/listening_training/listening_training_service.h"
#include "modules/listening_training/listening_training_controller.h"

// "/listening-training".
class ListeningTrainingSelectionBinding : public Binding
{
public:
    void dependencies(const RouteInstance &) override
    {
        lazy<ListeningTrainingService>();
        lazy<ListeningTrainingController>();
    }
};
