#include "dictionary_audio_preloader.h"

#include "logging/log_utils.h"
#include "speech/hybrid_tts_service.h"

namespace {
const QString tag = QStringLiteral("DictionaryAudioPreloader");

QCoro::Task<bool> preloadThroughFacade(QString text, QString language, DictionaryAudioPreloader::Priority)
{
    HybridTtsService *tts = HybridTtsService::to();
    if (!tts)
        co_return false;
    TtsSpeakOptions options;
    options.language = language;
    co_return co_await tts->preloadAudio(text, options);
}

// Started and left to run; its outcome only reaches the log.
void startInBackground(QCoro::Task<bool> task)
{
    QCoro::connect(std::move(task), qApp, [](bool) {});
}
} // namespace

DictionaryAudioPreloader::DictionaryAudioPreloader() : m_preload(preloadThroughFacade) {}

QCoro::Task<> DictionaryAudioPreloader::preloadAudioForResult(DictionaryData entry)
{
    LogUtils::printLog(tag, QStringLiteral("开始预加载查询结果音频"));
    const Preload preload = m_preload; // the preloader may go while this runs
    const QString word = entry.russianWord();
    if (!word.isEmpty()) {
        LogUtils::printLog(tag, u"预加载俄语发音（关键优先级）: " + word);
        const QString ru = QStringLiteral("ru");
        if (!co_await preload(word, ru, Priority::Critical))
            LogUtils::printLog(tag, u"预加载音频失败: " + word, QStringLiteral("DictionaryAudioPreloader.preloadAudioForResult"));
    }
    if (!entry.translation.isEmpty()) {
        LogUtils::printLog(tag, u"预加载中文发音（后台）: " + entry.translation);
        startInBackground(preload(entry.translation, QStringLiteral("zh"), Priority::High));
    }
    if (entry.usage && !entry.usage->examples.isEmpty()) {
        const QString example = entry.usage->examples.first().russian;
        LogUtils::printLog(tag, u"预加载例句（后台）: " + example);
        startInBackground(preload(example, QStringLiteral("ru"), Priority::Normal));
    }
}
