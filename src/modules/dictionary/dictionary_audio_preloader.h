#pragma once

#include "base/bean/dictionary_data.h"

#include <QCoroTask>

#include <functional>

// Fetches ahead the clips the result cards will play: the word first, then
// the translation and the first example in the background.
class DictionaryAudioPreloader
{
public:
    enum class Priority { Critical, High, Normal };
    using Preload = std::function<QCoro::Task<bool>(QString text, QString language, Priority priority)>;

    // The default preloads through the speech facade's clip cache (the
    // priorities only order the calls until the speech preloader takes them).
    DictionaryAudioPreloader();
    explicit DictionaryAudioPreloader(Preload preload) : m_preload(std::move(preload)) {}

    QCoro::Task<> preloadAudioForResult(DictionaryData entry);

private:
    Preload m_preload;
};
