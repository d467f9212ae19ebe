#pragma once

#include "domain/dictionary/dictionary_data.h"
#include "speech/tts_types.h"

#include <QCoroTask>

#include <functional>

// Fetches ahead the clips the result cards will play: the word first, then
// the translation and the first example in the background.
class DictionaryAudioPreloader
{
public:
    using Preload = std::function<QCoro::Task<>(QString text, QString language, TtsPreloadPriority priority)>;

    // The default hands the texts to the app-wide speech preloader registered
    // when the preloader is built.
    DictionaryAudioPreloader();
    explicit DictionaryAudioPreloader(Preload preload) : m_preload(std::move(preload)) {}

    QCoro::Task<> preloadAudioForResult(DictionaryData entry);

private:
    Preload m_preload;
};
