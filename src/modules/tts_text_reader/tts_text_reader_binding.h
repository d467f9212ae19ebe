/*
 * Declares the text reader's controller as a lazy dependency, whichever route instance asks.
 */
#pragma once

#include "framework/binding.h"
#include "modules/tts_text_reader/tts_text_reader_controller.h"

// "/text-tts-reader".
class TtsTextReaderBinding : public Binding
{
public:
    void dependencies(const RouteInstance &) override { lazy<TtsTextReaderController>(); }
};
