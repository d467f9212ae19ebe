/*
 * Registers the recordings page's controller lazily as its route's dependency.
 */
#pragma once

#include "framework/binding.h"
#include "modules/mine/my_audio_controller.h"

// "/my-audio".
class MyAudioBinding : public Binding
{
public:
    void dependencies(const RouteInstance &) override { lazy<MyAudioController>(); }
};
