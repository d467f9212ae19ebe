/*
 * Speaks words and example sentences through one speech port, and fetches their clips ahead of
 * need. An automatic play passes a row of gates (the global switch, the mute key, the repeat
 * window), waits for its clip, and speaks only if nothing cancelled it meanwhile; a play on demand
 * skips those gates and keeps the playing state the page reads. Both are coroutines, so the object
 * may be gone after any wait. The two flags tie them together: stopping on demand also clears the
 * automatic play's flag, and an automatic play stops a sound on demand before its own.
 */
#include "traditional_learning_audio_service.h"

#include "domain/learning/learning_audio_scheduler.h"
#include "domain/settings/study_settings_controller.h"
#include "framework/clock.h"
#include "logging/log_utils.h"
#include "modules/traditional_learning/traditional_learning_data_service.h"
#include "speech/hybrid_tts_service.h"
#include "speech/tts_cache_manager.h"
#include "speech/tts_preload_manager.h"

#include <QPointer>

namespace {
constexpr qint64 repeatWindowMs = 300;
// The playing state is cleared this long after speak() reports success, not after the tap; an
// example sentence gets longer than a word.
constexpr qint64 wordResetMs = 3000;
constexpr qint64 exampleResetMs = 5000;
// The first words of a batch practised again, and how many of them go first.
constexpr int preloadWords = 12;
// An upper bound: a batch of 3 sends 3 first, and nothing is left for later.
constexpr int immediateWords = 5;

const QString traditionalLearningAudioServiceTag = QStringLiteral("TraditionalLearningAudioService");
void traditionalLearningAudioServiceLog(const QString &message)
{
    LogUtils::printLog(traditionalLearningAudioServiceTag, message);
}
// The lines of what the page asks to be spoken keep the page's tag.
void logForPage(const QString &message)
{
    LogUtils::printLog(QStringLiteral("TraditionalLearningController"), message);
}

QString flagText(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
// Anything but exactly "ru" is spoken as "zh", an empty language included.
QString speechLanguage(const QString &language) { return language == u"ru" ? QStringLiteral("ru") : QStringLiteral("zh"); }
} // namespace

// A null port falls back to the application's. The scheduler is built from m_speech, not from the
// parameter, which has been moved from by then; this relies on m_speech being declared before
// m_audio.
TraditionalLearningAudioService::TraditionalLearningAudioService(std::shared_ptr<SpeechPort> speech,
                                                                 QObject *parent)
    : QObject(parent), m_speech(speech ? std::move(speech) : SpeechPort::app()),
      m_audio(new LearningAudioScheduler(m_speech, this))
{
}

// The strings are taken by value because the coroutine outlives the caller's statement; references
// could dangle after the first wait. An empty word returns before any state changes, so it doesn't
// disturb a play under way.
QCoro::Task<> TraditionalLearningAudioService::autoPlayWord(QString word, QString wordLanguage,
                                                            bool checkTraditionalMute)
{
    if (word.isEmpty())
        co_return;
    // Turns null when this object is destroyed. It has to be tested after a wait before a member
    // is touched; the strings and the speech pointer live in the coroutine itself and stay usable.
    QPointer self = this;
    // The speech objects stay alive for this play even when the page goes.
    const std::shared_ptr<SpeechPort> speech = m_speech;
    if (m_isAutoPlaying) {
        traditionalLearningAudioServiceLog(
            QStringLiteral(
                "🛑 [取消旧播放] autoPlayWord 正在执行中，停止之前的播放并开始新的: ")
            + word);
        co_await speech->stop();
        co_await Timers::sleep(50);
        if (!self)
            co_return;
        // Without this the repeat window below could refuse the new play: a word marked at 1000 ms
        // and asked for again at 1100 ms would count as a repeat, though its first play has just
        // been stopped.
        m_audio->forgetPlayed();
    }
    // From here on, an exit that leaves the object alive must leave this flag false, or the next
    // call would take the restart path above with nothing to stop.
    m_isAutoPlaying = true;
    traditionalLearningAudioServiceLog(
        QStringLiteral("🎵 [自动播放] 开始: word=") + word + QStringLiteral(", wordLanguage=") + wordLanguage);
    if (!m_audio->autoPlayOn()) {
        traditionalLearningAudioServiceLog(QStringLiteral("全局自动播放已禁用，跳过播放"));
        m_isAutoPlaying = false;
        co_return;
    }
    // Tested before the mute key and outranks it: with this setting on, the key isn't even read.
    if (TraditionalLearningDataService::isSimultaneousAudioEnabled()) {
        traditionalLearningAudioServiceLog(QStringLiteral("同时开启发音已开启，允许播放"));
    } else if (checkTraditionalMute) {
        const bool muted = LearningAudioScheduler::isMuted(StudySettingsStore::traditionalMuteQuestionAutoplay);
        traditionalLearningAudioServiceLog(
            QStringLiteral("检查传统学习题目静音设置: key=") + StudySettingsStore::traditionalMuteQuestionAutoplay.key()
            + QStringLiteral(", isMuted=")
            + flagText(muted));
        if (muted) {
            traditionalLearningAudioServiceLog(QStringLiteral("传统学习题目阶段静音已开启，跳过播放"));
            m_isAutoPlaying = false;
            co_return;
        }
    }
    // Read once, before the waits below, and used again for the repeat mark: the window counts
    // from the request, not from the end of the download.
    const qint64 now = Clock::current().nowMs();
    if (m_audio->repeatsWithin(word, repeatWindowMs, now)) {
        traditionalLearningAudioServiceLog(QStringLiteral("[防抖] 跳过重复播放: %1 (距上次%2ms)")
                                               .arg(word)
                                               .arg(now - m_audio->lastPlayedAt().value_or(now)));
        m_isAutoPlaying = false;
        co_return;
    }
    // The flag knows only the plays on demand; the port is asked as well, to catch a sound started
    // some other way.
    if (m_isPlayingAudio || speech->isPlaying()) {
        traditionalLearningAudioServiceLog(QStringLiteral("检测到正在播放，先停止: isPlayingAudio=%1, ttsIsPlaying=%2")
                                               .arg(flagText(m_isPlayingAudio), flagText(speech->isPlaying())));
        co_await speech->stop();
        co_await Timers::sleep(50);
        if (!self)
            co_return;
    }
    const QString language = speechLanguage(wordLanguage);
    traditionalLearningAudioServiceLog(QStringLiteral("确保音频已预加载: ") + word);
    // Waiting here puts the cancel test between the download and the sound. The result is not
    // looked at: speak() is still tried after a failed preload.
    co_await speech->preloadAudio(word, language);
    if (!self)
        co_return;
    if (!m_isAutoPlaying) {
        traditionalLearningAudioServiceLog(
            QStringLiteral("[已取消] 预加载完成后检测到播放已被取消，跳过播放: ") + word);
        co_return;
    }
    traditionalLearningAudioServiceLog(QStringLiteral("音频预加载完成，准备播放: ") + word);
    // Marked only after the cancel test, so a play dropped during its download leaves no mark to
    // hold back the next request for the same word.
    m_audio->notePlayed(word, now);
    traditionalLearningAudioServiceLog(
        QStringLiteral("准备调用 TTS speak: ") + word + QStringLiteral(", lang=") + language);
    const bool played = co_await speech->speak(word, language);
    traditionalLearningAudioServiceLog(
        QStringLiteral("自动播放单词完成: ") + word + QStringLiteral(", 成功: ") + flagText(played));
    if (self)
        m_isAutoPlaying = false;
}

void TraditionalLearningAudioService::autoPlayOnResultPage(const QString &word, const QString &wordLanguage)
{
    if (TraditionalLearningDataService::isSimultaneousAudioEnabled()) {
        logForPage(QStringLiteral("结果页自动播放：同时发音已开启，结果页自动发音"));
    } else if (LearningAudioScheduler::isMuted(StudySettingsStore::traditionalMuteQuestionAutoplay)) {
        logForPage(QStringLiteral("结果页自动播放：题目静音已开启，强制在结果页发音"));
    } else {
        logForPage(QStringLiteral("结果页自动播放：题目静音未开启，结果页不自动发音"));
        return;
    }
    // The mute check must be off: the second branch comes here precisely because the question is
    // muted, and the same key would silence this play too. The task is not awaited; it runs on by
    // itself with its own copies of the strings.
    autoPlayWord(word, wordLanguage, false);
}

// Both fields change before the signal, so a slot reads a matching pair. It is emitted even when
// nothing differs.
void TraditionalLearningAudioService::setPlaying(bool playing, const QString &text)
{
    m_isPlayingAudio = playing;
    m_currentAudioText = text;
    Q_EMIT playStateChanged();
}

QCoro::Task<> TraditionalLearningAudioService::playWordAudio(QString word, QString wordLanguage)
{
    return playOnDemand(std::move(word), std::move(wordLanguage), false);
}

QCoro::Task<> TraditionalLearningAudioService::playExampleAudio(QString sentence)
{
    if (sentence.isEmpty()) {
        traditionalLearningAudioServiceLog(QStringLiteral("例句为空，跳过播放"));
        // This function is no coroutine, since it hands on the task of playOnDemand; the empty
        // case therefore needs a finished task of its own, made by a lambda that captures nothing.
        return []() -> QCoro::Task<> { co_return; }();
    }
    return playOnDemand(std::move(sentence), QStringLiteral("ru"), true);
}

QCoro::Task<> TraditionalLearningAudioService::playOnDemand(QString text, QString language, bool example)
{
    QPointer self = this;
    const std::shared_ptr<SpeechPort> speech = m_speech;
    if (m_isPlayingAudio) {
        if (!example)
            traditionalLearningAudioServiceLog(QStringLiteral("检测到正在播放，先停止当前播放"));
        co_await stopAudio();
        co_await Timers::sleep(20);
        if (!self)
            co_return;
    }
    // Set before the waits, so the page shows the play at once; a failed speak() takes it back
    // below.
    setPlaying(true, text);
    const QString speechLang = example ? QStringLiteral("ru") : speechLanguage(language);
    if (example) {
        traditionalLearningAudioServiceLog(QStringLiteral("开始播放例句音频: ") + text);
        traditionalLearningAudioServiceLog(QStringLiteral("例句语音语言: ru (例句: ") + text + QStringLiteral(")"));
    } else {
        traditionalLearningAudioServiceLog(
            QStringLiteral("开始播放音频: ") + text + QStringLiteral(" (") + language + QStringLiteral(")"));
        traditionalLearningAudioServiceLog(
            QStringLiteral("选择语音语言: %1 (单词: %2, 单词语言: %3)").arg(speechLang, text, language));
    }
    // The port is stopped directly, because stopAudio() would clear the state just set.
    co_await speech->stop();
    co_await Timers::sleep(10);
    if (!self)
        co_return;
    const bool started = co_await speech->speak(text, speechLang);
    if (!self)
        co_return;
    if (!started) {
        setPlaying(false, {});
        traditionalLearningAudioServiceLog(
            example ? QStringLiteral("例句音频播放失败") : QStringLiteral("音频播放失败"));
        co_return;
    }
    traditionalLearningAudioServiceLog(example ? QStringLiteral("例句音频播放成功") : QStringLiteral("音频播放成功"));
    // Only the play that set the state may clear it.
    Timers::after(example ? exampleResetMs : wordResetMs, this, [this, text, example] {
        // With one word begun at 0 ms and another at 1000 ms, the first timer fires at 3000 ms,
        // finds the other text and leaves it; the second clears it at 4000 ms.
        if (!m_isPlayingAudio || m_currentAudioText != text)
            return;
        setPlaying(false, {});
        traditionalLearningAudioServiceLog(
            example ? QStringLiteral("例句音频播放状态重置") : QStringLiteral("音频播放状态重置"));
    });
}

// The state is cleared only after the port has stopped, so a caller that awaits this, as
// playOnDemand does, can then set its own state without having it wiped.
QCoro::Task<> TraditionalLearningAudioService::stopAudio()
{
    QPointer self = this;
    const std::shared_ptr<SpeechPort> speech = m_speech;
    co_await speech->stop();
    if (!self)
        co_return;
    setPlaying(false, {});
    m_isAutoPlaying = false;
    traditionalLearningAudioServiceLog(QStringLiteral("音频播放已停止"));
}

void TraditionalLearningAudioService::startImmediatePreloading(const QList<LearningWordData> &words)
{
    traditionalLearningAudioServiceLog(QStringLiteral("开始立即预加载音频数据（优化版）"));
    QList<LearningClip> clips;
    for (const LearningWordData &word : words.mid(0, preloadWords))
        clips.append({word.word, languageOf(word.word)});
    m_speech->setMaxConcurrentPreloads(3);
    // For 20 words there are 12 clips: 5 go now and 7 follow after 100 ms.
    const int first = int(std::min<qsizetype>(immediateWords, clips.size()));
    traditionalLearningAudioServiceLog(QStringLiteral("立即预加载前5个单词（关键优先级）"));
    if (first > 0) {
        m_audio->preloadWindow(clips, first, first);
        traditionalLearningAudioServiceLog(QStringLiteral("立即预加载完成: %1 个音频项目").arg(first));
    }
    // The rest at normal priority, once the first have their turn.
    if (clips.size() > first) {
        QList<QVariantMap> rest;
        for (const LearningClip &clip : clips.mid(first))
            rest.append({{QStringLiteral("text"), clip.text}, {QStringLiteral("language"), clip.language}});
        Timers::after(100, this, [this, rest] {
            m_speech->preloadTextList(rest);
            traditionalLearningAudioServiceLog(QStringLiteral("后台预加载剩余 %1 个音频").arg(rest.size()));
        });
    }
    traditionalLearningAudioServiceLog(
        QStringLiteral("预加载策略：立即预加载前5个，总共预加载%1个单词").arg(clips.size()));
}

void TraditionalLearningAudioService::preloadFirstWords(const QList<LearningWordData> &words)
{
    const QList<LearningWordData> first = words.mid(0, 2);
    if (first.isEmpty())
        return;
    logForPage(QStringLiteral("后台预加载前 %1 个单词的音频（不阻塞加载）").arg(first.size()));
    for (const LearningWordData &word : first) {
        m_audio->preloadAhead({word.word, languageOf(word.word)});
        // The example is optional, so two words give between two and four clips, while the log
        // line counts words.
        if (word.exampleSentence)
            m_audio->preloadAhead({*word.exampleSentence, QStringLiteral("ru")});
    }
}

QCoro::Task<> TraditionalLearningAudioService::preloadFirstWordImmediately(LearningWordData word)
{
    // A cancel while the clip downloads makes its result stale.
    const NewestWins::Ticket generation = m_audio->currentPlay();
    const QString language = languageOf(word.word);
    traditionalLearningAudioServiceLog(QStringLiteral("立即预加载单词: %1 (gen: %2)").arg(word.word).arg(generation));
    QPointer self = this;
    const std::shared_ptr<SpeechPort> speech = m_speech;
    const bool ok = co_await speech->preloadAudio(word.word, language);
    if (!self)
        co_return;
    // Staleness changes only what is logged; the download itself has already finished by now.
    if (!m_audio->isCurrent(generation)) {
        traditionalLearningAudioServiceLog(QStringLiteral("[代次过期] 预加载完成后取消: %1 (gen: %2 != %3)")
                                               .arg(word.word)
                                               .arg(generation)
                                               .arg(m_audio->currentPlay()));
        co_return;
    }
    traditionalLearningAudioServiceLog(
        (ok ? QStringLiteral("单词预加载完成: ") : QStringLiteral("单词预加载失败: ")) + word.word);
}

// The flag reaches an automatic play still waiting for its clip. The on-demand state is left as it
// is and ends by its own timer or by stopAudio().
void TraditionalLearningAudioService::cancelPending()
{
    m_audio->cancel();
    m_isAutoPlaying = false;
    traditionalLearningAudioServiceLog(QStringLiteral("取消所有待播放的自动播放请求"));
    traditionalLearningAudioServiceLog(QStringLiteral("取消所有预加载任务，代次: %1").arg(m_audio->currentPlay()));
}

void TraditionalLearningAudioService::dispose()
{
    m_audio->close();
    // Not awaited, as this is a plain function: the preloads may be cleared before the stop has
    // finished.
    m_speech->stop();
    m_speech->clearPreloads();
    traditionalLearningAudioServiceLog(QStringLiteral("音频服务已清理"));
}
