#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>

class HybridTtsService;
class TtsPreloadManager;

// The app-wide speech services as the alphabet uses them: Ruzezon at the
// stored rate, and example words fetched ahead. Tests put a recording
// stand-in in their place.
class AlphabetSpeech
{
public:
    // The registered services, looked up now; either may be missing.
    AlphabetSpeech();
    virtual ~AlphabetSpeech() = default;

    // True when playback started; false also without a speech service.
    virtual QCoro::Task<bool> speak(QString text);
    virtual QCoro::Task<> preload(QStringList words);

private:
    QPointer<HybridTtsService> m_tts;
    QPointer<TtsPreloadManager> m_preloads;
};
