/*
 * Decides when the shown word is spoken and which words are fetched ahead while the learner moves
 * between questions. During quick switching the manager stops sound and downloads, and a debounce
 * timer runs the caller's action once the switching pauses. playShownQuestion speaks the current
 * word, then hands the following words to the preloader. Timers and preloads carry generation
 * tickets, and the coroutines check theirs again after waiting, because a newer request or the
 * destruction of an object can overtake them.
 */
#include "traditional_learning_audio_scheduling.h"

#include "domain/learning/learning_models.h"
#include "framework/clock.h"
#include "logging/log_utils.h"
#include "domain/learning/learning_audio_scheduler.h"
#include "modules/traditional_learning/traditional_learning_audio_service.h"

namespace {
void traditionalLearningAudioSchedulingLog(const char *tag, const QString &message)
{
    LogUtils::printLog(QLatin1String(tag), message);
}
// The lines of what the page asks to be spoken keep the page's tag.
const char *const pageTag = "TraditionalLearningController";
} // namespace

TraditionalLearningFastSwitchManager::TraditionalLearningFastSwitchManager(
    TraditionalLearningAudioService *audioService, TraditionalLearningAudioPreloader *preloader, QObject *parent)
    : QObject(parent), m_audioService(audioService), m_preloader(preloader)
{
}

void TraditionalLearningFastSwitchManager::cancelDebounce()
{
    // The timer is a QPointer, so one that has already deleted itself reads as null here.
    // deleteLater rather than delete, because this may run inside the timer's own callback; the
    // pointer is cleared at once since the object lives on until the event loop removes it.
    if (m_debounceTimer) {
        m_debounceTimer->stop();
        m_debounceTimer->deleteLater();
    }
    m_debounceTimer.clear();
}

bool TraditionalLearningFastSwitchManager::detectFastSwitch()
{
    const qint64 now = Clock::current().nowMs();
    // The first switch has no earlier time and is never fast. A gap of exactly fastSwitchMs is not
    // fast either, and the time is stored on every call, so the gap is measured between
    // neighbouring switches.
    const bool fast = m_lastSwitchTime && now - *m_lastSwitchTime < fastSwitchMs;
    m_lastSwitchTime = now;
    return fast;
}

void TraditionalLearningFastSwitchManager::markFastSwitchingStart()
{
    // Only the first switch of a burst sets the flag and logs; the stopping below is repeated for
    // each one, as audio may have started in between.
    if (!m_isFastSwitching) {
        m_isFastSwitching = true;
        traditionalLearningAudioSchedulingLog("FastSwitchManager", QStringLiteral("检测到快速切换，立即清空所有任务"));
    }
    if (m_audioService) {
        m_audioService->scheduler().speech().cancelAllDownloads();
        m_audioService->stopAudio();
        m_audioService->cancelPending();
    }
    // Drops a pending timer too, so setDebounceTimer has to be called after this method, not
    // before it.
    cancelDebounce();
}

// The action runs whether or not the index still equals targetIndex, which only selects the log
// line. currentIndex is called when the timer fires, so it reports where the learner ended up, not
// where the switch began.
void TraditionalLearningFastSwitchManager::setDebounceTimer(std::function<int()> currentIndex,
                                                            std::function<void()> action, int targetIndex)
{
    cancelDebounce();
    const NewestWins::Ticket generation = m_debounceGeneration.next();
    traditionalLearningAudioSchedulingLog("FastSwitchManager",
        QStringLiteral("设置新的防抖定时器 (targetIndex=%1, generation=%2)").arg(targetIndex).arg(generation));
    m_debounceTimer = Timers::after(debounceMs, this, [this, generation, targetIndex, currentIndex, action] {
        if (!m_debounceGeneration.isCurrent(generation)) {
            traditionalLearningAudioSchedulingLog("FastSwitchManager",
                QStringLiteral("定时器已过期，跳过执行 (currentGen=%1, latestGen=%2)")
                    .arg(generation)
                    .arg(m_debounceGeneration.current()));
            return;
        }
        const int index = currentIndex();
        // Cleared before the action, since a preload started by the action would stop at its first
        // check while the flag is set.
        m_isFastSwitching = false;
        if (index == targetIndex)
            traditionalLearningAudioSchedulingLog("FastSwitchManager",
                QStringLiteral("快速切换停止，索引未变化，播放目标单词 (index=%1, generation=%2)")
                    .arg(index)
                    .arg(generation));
        else
            traditionalLearningAudioSchedulingLog("FastSwitchManager",
                QStringLiteral("快速切换停止，索引已变化：targetIndex=%1 -> currentIndex=%2，播放当前单词")
                    .arg(targetIndex)
                    .arg(index));
        action();
    });
}

bool TraditionalLearningFastSwitchManager::isPreloadGenerationValid(NewestWins::Ticket generation) const
{
    if (m_preloadGeneration.isCurrent(generation))
        return true;
    traditionalLearningAudioSchedulingLog("FastSwitchManager",
        QStringLiteral("预加载任务代次过期，中断预加载 (gen: %1 != %2)").arg(generation).arg(m_preloadGeneration.current()));
    return false;
}

QCoro::Task<> TraditionalLearningFastSwitchManager::playShownQuestion(TraditionalLearningShown shown)
{
    if (isHandlingAudio()) {
        traditionalLearningAudioSchedulingLog(pageTag, QStringLiteral("正在处理待处理音频请求，跳过重复调用"));
        co_return;
    }
    if (!shown.question() || !m_audioService)
        co_return;
    QPointer self = this;
    QPointer<TraditionalLearningAudioService> audio = m_audioService;
    // Set before the first co_await, so a second call arriving while this one waits is turned away
    // by the check at the top.
    markHandlingAudioStart();
    if (!audio->scheduler().autoPlayOn()) {
        traditionalLearningAudioSchedulingLog(pageTag, QStringLiteral("自动播放已禁用，跳过播放"));
        markHandlingAudioEnd();
        co_return;
    }
    co_await audio->stopAudio();
    co_await Timers::sleep(100);
    if (!self || !audio)
        co_return;
    // Read again because the learner may have moved on during the stop and the 100 ms pause:
    // called on question 4 and resumed on question 5, this speaks the word of question 5.
    if (const std::optional<LearningQuestion> question = shown.question()) {
        const QString word = question->word;
        const QString language = question->language;
        co_await audio->autoPlayWord(word, language);
        if (!self)
            co_return;
        traditionalLearningAudioSchedulingLog(pageTag, QStringLiteral("开始后台预加载接下来的2个单词"));
        // Not awaited: the preload goes on by itself, and the handling mark is released without
        // waiting for the downloads.
        preloadNextTwoWords(shown);
    }
    markHandlingAudioEnd();
}

QCoro::Task<> TraditionalLearningFastSwitchManager::preloadNextTwoWords(TraditionalLearningShown shown)
{
    if (!m_preloader)
        co_return;
    QPointer<TraditionalLearningFastSwitchManager> manager = this;
    TraditionalLearningAudioPreloader *preloader = m_preloader;
    const NewestWins::Ticket generation = incrementPreloadGeneration();
    // Both tests hold a QPointer instead of this, because the preloader may call them after the
    // manager is gone. A destroyed manager then counts as fast switching and as an outdated
    // ticket, and either answer ends the preload.
    std::function<bool()> fast = [manager] { return !manager || manager->isFastSwitching(); };
    TraditionalLearningAudioPreloader::GenerationTest valid
        = [manager](NewestWins::Ticket g) { return manager && manager->isPreloadGenerationValid(g); };
    const int index = shown.index();
    co_await preloader->dynamicPreloadWords(shown.words, index, fast, generation, valid);
}

void TraditionalLearningFastSwitchManager::dispose()
{
    cancelDebounce();
    m_debounceGeneration.drop();
}

TraditionalLearningAudioPreloader::TraditionalLearningAudioPreloader(TraditionalLearningAudioService *audioService,
                                                                     QObject *parent)
    : QObject(parent), m_audioService(audioService)
{
}

QCoro::Task<> TraditionalLearningAudioPreloader::dynamicPreloadWords(std::function<QList<LearningWordData>()> words,
                                                                     int currentIndex,
                                                                     std::function<bool()> isFastSwitching,
                                                                     NewestWins::Ticket generation, GenerationTest isValid)
{
    QPointer self = this;
    const qsizetype length = words().size();
    if (length == 0 || !isValid(generation))
        co_return;
    // The end is exclusive and cut to the list. With 10 words, index 4 gives positions 5 and 6,
    // index 8 gives only 9, and index 9 makes the start 10, which returns below.
    const qsizetype end = std::clamp<qsizetype>(currentIndex + 3, 0, length);
    const qsizetype start = currentIndex + 1;
    if (start >= length)
        co_return;
    traditionalLearningAudioSchedulingLog("AudioPreloader",
        QStringLiteral("动态预加载音频: 位置 %1 到 %2 (gen: %3)").arg(start).arg(end - 1).arg(generation));
    for (qsizetype position = start; position < end; ++position) {
        if (!self || !isValid(generation))
            co_return;
        if (isFastSwitching()) {
            traditionalLearningAudioSchedulingLog("AudioPreloader", QStringLiteral("检测到快速切换，中断预加载"));
            co_return;
        }
        // The list is fetched anew for each position, as it may have changed or shrunk while the
        // previous word was loading.
        const QList<LearningWordData> batch = words();
        if (position >= batch.size())
            break;
        const LearningWordData word = batch.at(position);
        // Words load one after the other, and the result is ignored, so a failed word does not
        // keep the next one from being tried.
        co_await preloadWordImmediately(word, generation, isValid);
        if (!self || !isValid(generation))
            co_return;
    }
    traditionalLearningAudioSchedulingLog("AudioPreloader", QStringLiteral("动态预加载完成"));
}

QCoro::Task<bool> TraditionalLearningAudioPreloader::preloadWordImmediately(LearningWordData word, NewestWins::Ticket generation,
                                                                            GenerationTest isValid)
{
    traditionalLearningAudioSchedulingLog(
        "AudioPreloader", QStringLiteral("立即预加载单词: %1 (gen: %2)").arg(word.word).arg(generation));
    if (!isValid(generation) || !m_audioService) {
        traditionalLearningAudioSchedulingLog("AudioPreloader", QStringLiteral("[代次过期] 取消预加载: ") + word.word);
        co_return false;
    }
    QPointer self = this;
    // The shared pointer in the coroutine frame keeps the speech port alive through the wait, even
    // if the audio service goes away meanwhile.
    const std::shared_ptr<SpeechPort> speech = m_audioService->scheduler().speechPort();
    const bool ok = co_await speech->preloadAudio(word.word, languageOf(word.word));
    // An outdated ticket gives false even when the audio did load, so false does not always mean a
    // failed download.
    if (!self || !isValid(generation)) {
        traditionalLearningAudioSchedulingLog(
            "AudioPreloader", QStringLiteral("[代次过期] 预加载完成后取消: ") + word.word);
        co_return false;
    }
    traditionalLearningAudioSchedulingLog(
        "AudioPreloader", (ok ? QStringLiteral("单词预加载完成: ") : QStringLiteral("单词预加载失败: ")) + word.word);
    co_return ok;
}
