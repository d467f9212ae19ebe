#include "tts_text_reader_feature.h"

#include "modules/tts_text_reader/tts_text_reader_controller.h"

Feature ttsTextReaderFeature()
{
    Feature feature(QStringLiteral("Queyan.TtsTextReader"));
    feature.routes = {
        feature.route(QStringLiteral("/text-tts-reader"), QStringLiteral("TtsTextReaderPage"),
            {makeBinding({bind::lazy<TtsTextReaderController>()})}),
    };
    return feature;
}
