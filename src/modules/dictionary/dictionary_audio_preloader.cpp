/*
 * Warms up speech clips for a dictionary entry in falling priority: the word as critical, the
 * translation as high, the first example as normal. Only the word is awaited; the other two are
 * started and left running, so the returned task can finish before they do.
 */
#include "dictionary_audio_preloader.h"

#include "logging/log_utils.h"
#include "speech/speech_port.h"

namespace {
const QString dictionaryAudioPreloaderTag = QStringLiteral("DictionaryAudioPreloader");

// Started and left to run; the preloader logs its own failures.
void startInBackground(QCoro::Task<> task)
{
    // Tying the task to qApp rather than to the preloader lets it outlive the preloader.
    QCoro::connect(std::move(task), qApp, [] {});
}

} // namespace

DictionaryAudioPreloader::DictionaryAudioPreloader(std::shared_ptr<SpeechPort> speech)
    : m_speech(speech ? std::move(speech) : SpeechPort::app())
{
}

QCoro::Task<> DictionaryAudioPreloader::preloadAudioForResult(DictionaryData entry)
{
    LogUtils::printLog(dictionaryAudioPreloaderTag, QStringLiteral("开始预加载查询结果音频"));
    const std::shared_ptr<SpeechPort> speech = m_speech; // the preloader may go while this runs
    const QString word = entry.russianWord();
    if (!word.isEmpty()) {
        LogUtils::printLog(dictionaryAudioPreloaderTag, u"预加载俄语发音（关键优先级）: " + word);
        const QString ru = QStringLiteral("ru");
        const TtsPreloadPriority critical = TtsPreloadPriority::critical;
        // Awaiting here means the translation and the example are not requested until the word's
        // preload has ended.
        co_await speech->preload(word, ru, critical);
    }
    if (!entry.translation.isEmpty()) {
        LogUtils::printLog(dictionaryAudioPreloaderTag, u"预加载中文发音（后台）: " + entry.translation);
        startInBackground(speech->preload(entry.translation, QStringLiteral("zh"), TtsPreloadPriority::high));
    }
    // Usage is optional and its example list may be empty; first() needs both checks.
    if (entry.usage && !entry.usage->examples.isEmpty()) {
        const QString example = entry.usage->examples.first().russian;
        LogUtils::printLog(dictionaryAudioPreloaderTag, u"预加载例句（后台）: " + example);
        startInBackground(speech->preload(example, QStringLiteral("ru"), TtsPreloadPriority::normal));
    }
}
