/*
 * Builds the descriptor of the read-aloud feature: a single route with its title, page name and
 * lazily bound controller.
 */
#include "tts_text_reader_feature.h"

#include "modules/tts_text_reader/tts_text_reader_controller.h"

Feature ttsTextReaderFeature()
{
    Feature feature(QStringLiteral("Queyan.TtsTextReader"));
    feature.routes = {
        feature.route(QStringLiteral("/text-tts-reader"), QStringLiteral("智能语音朗读"), QStringLiteral("TtsTextReaderPage"),
            {makeBinding({bind::lazy<TtsTextReaderController>()})}),
    };
    return feature;
}
