#include "dictionary_audio_preloader.h"

#include "logging/log_utils.h"
#include "speech/tts_preload_manager.h"

#include <QPointer>

namespace {
const QString dictionaryAudioPreloaderTag = QStringLiteral("DictionaryAudioPreloader");

// Started and left to run; the preloader logs its own failures.
void startInBackground(QCoro::Task<> task)
{
    QCoro::connect(std::move(task), qApp, [] {});
}

QCoro::Task<> preloadThrough(QPointer<TtsPreloadManager> manager, QString text, QString language,
                             TtsPreloadPriority priority)
{
    if (!manager) {
        LogUtils::printLog(dictionaryAudioPreloaderTag, u"预加载音频失败: 预加载服务未注册 (" + text + u')',
            QStringLiteral("DictionaryAudioPreloader.preloadAudioForResult"), LogLevel::Error);
        co_return;
    }
    const QString voice; // the engine's current one
    co_await manager->preload(text, language, priority, voice);
}
} // namespace

DictionaryAudioPreloader::DictionaryAudioPreloader()
{
    // A plain lambda: the coroutine's frame gets its own copies, so a
    // background preload outlives this function object safely.
    m_preload = [manager = QPointer<TtsPreloadManager>(TtsPreloadManager::to())](
                    QString text, QString language, TtsPreloadPriority priority) {
        return preloadThrough(manager, std::move(text), std::move(language), priority);
    };
}

QCoro::Task<> DictionaryAudioPreloader::preloadAudioForResult(DictionaryData entry)
{
    LogUtils::printLog(dictionaryAudioPreloaderTag, QStringLiteral("开始预加载查询结果音频"));
    const Preload preload = m_preload; // the preloader may go while this runs
    const QString word = entry.russianWord();
    if (!word.isEmpty()) {
        LogUtils::printLog(dictionaryAudioPreloaderTag, u"预加载俄语发音（关键优先级）: " + word);
        const QString ru = QStringLiteral("ru");
        const TtsPreloadPriority critical = TtsPreloadPriority::critical;
        co_await preload(word, ru, critical);
    }
    if (!entry.translation.isEmpty()) {
        LogUtils::printLog(dictionaryAudioPreloaderTag, u"预加载中文发音（后台）: " + entry.translation);
        startInBackground(preload(entry.translation, QStringLiteral("zh"), TtsPreloadPriority::high));
    }
    if (entry.usage && !entry.usage->examples.isEmpty()) {
        const QString example = entry.usage->examples.first().russian;
        LogUtils::printLog(dictionaryAudioPreloaderTag, u"预加载例句（后台）: " + example);
        startInBackground(preload(example, QStringLiteral("ru"), TtsPreloadPriority::normal));
    }
}
