#pragma once

#include "domain/dictionary/dictionary_data.h"

#include <QCoroTask>

#include <memory>

class SpeechPort;

// Fetches ahead the clips the result cards will play: the word first, then
// the translation and the first example in the background.
class DictionaryAudioPreloader
{
public:
    // Without one, the program's speech.
    explicit DictionaryAudioPreloader(std::shared_ptr<SpeechPort> speech = {});

    QCoro::Task<> preloadAudioForResult(DictionaryData entry);

private:
    std::shared_ptr<SpeechPort> m_speech;
};
