/*
 * Drives the spoken loop over one word as a chain of coroutines: runItem() speaks the current
 * item, moveOn() picks what follows and awaits runItem() again, until the word's passes are done
 * and the owner is told. Each link carries the run's ticket and asks goesOn() after its waits,
 * because a stop, a pause or a new start can happen during any of them. A pause between items
 * stores the step to continue with in m_stalled, and resuming runs it. The item, the repeat count
 * and the state are shared by all links, so they are set before the check that may end the chain.
 */
#include "walkman_playback_manager.h"

#include "framework/clock.h"
#include "logging/log_utils.h"
#include "platform/screen_awake_lock.h"

#include <QPointer>

namespace {
const QString walkmanPlaybackTag = QStringLiteral("WalkmanPlaybackManager");

void playbackLog(const QString &message)
{
    LogUtils::printLog(walkmanPlaybackTag, message);
}
} // namespace

using Walkman::PlaybackItemType;
using Walkman::PlaybackState;
using Walkman::runDetached;

WalkmanPlaybackManager::WalkmanPlaybackManager(std::shared_ptr<QueueSpeech> speech, WalkmanPlaybackHooks hooks,
                                               QObject *parent)
    : QObject(parent), m_speech(std::move(speech)), m_hooks(std::move(hooks)), m_awake(new ScreenAwakeLock(this))
{
}

WalkmanPlaybackManager::~WalkmanPlaybackManager() = default;

// The full order is word, spelling if enabled, translation, example, example translation, and back
// to the word. With onlyPlayWord the translation is left out here, but the Chinese example is
// still returned; runItem() gives it an empty text and so passes over it.
PlaybackItemType WalkmanPlaybackManager::nextItem(PlaybackItemType item, const WalkmanConfig &config)
{
    switch (item) {
    case PlaybackItemType::russianWord:
        if (config.spellLettersEnabled)
            return PlaybackItemType::letterSpelling;
        return config.onlyPlayWord ? PlaybackItemType::russianExample : PlaybackItemType::chineseTranslation;
    case PlaybackItemType::letterSpelling:
        return config.onlyPlayWord ? PlaybackItemType::russianExample : PlaybackItemType::chineseTranslation;
    case PlaybackItemType::chineseTranslation:
        return PlaybackItemType::russianExample;
    case PlaybackItemType::russianExample:
        return PlaybackItemType::chineseExample;
    case PlaybackItemType::chineseExample:
        break;
    }
    return PlaybackItemType::russianWord;
}

bool WalkmanPlaybackManager::goesOn(NewestWins::Ticket run)
{
    // Tested before the state, so a stale run cannot overwrite the step stored by the current one.
    if (!m_runs.isCurrent(run))
        return false;
    if (m_state == PlaybackState::playing)
        return true;
    // Only a pause leaves something to resume; an idle loop just ends the run. The stored step
    // starts m_item afresh under a new ticket.
    if (m_state == PlaybackState::paused)
        m_stalled = [this] { playCurrentItem(); };
    playbackLog(QStringLiteral("播放状态已停止，终止播放"));
    return false;
}

void WalkmanPlaybackManager::playCurrentItem()
{
    m_stalled = {};
    // The new ticket makes any step still waiting from an earlier run stale, so two chains do not
    // speak in turns.
    runDetached(runItem(m_runs.next()), this);
}

QCoro::Task<> WalkmanPlaybackManager::runItem(NewestWins::Ticket run)
{
    const std::optional<WalkmanWord> word = m_hooks.currentWord();
    if (!word) {
        playbackLog(QStringLiteral("当前单词为空，停止播放"));
        stopPlayback();
        co_return;
    }
    if (!goesOn(run))
        co_return;
    const WalkmanConfig config = m_hooks.config();
    QString text;
    QString language = QStringLiteral("ru");
    switch (m_item) {
    case PlaybackItemType::russianWord:
        // Limited to the first pass: with three repeats the hook is called once, not three times.
        if (m_repeat == 0 && m_hooks.wordStarted)
            m_hooks.wordStarted();
        text = word->word;
        break;
    case PlaybackItemType::letterSpelling:
        // spell() continues the chain itself, so going on to moveOn() from here would advance the
        // item twice.
        co_await spell(run, word->word);
        co_return;
    case PlaybackItemType::chineseTranslation:
        // An item that the configuration rules out is left with an empty text. It is not spoken
        // but still goes through moveOn(), so its gap of 500 ms remains.
        if (!config.onlyPlayWord)
            text = word->translation;
        language = QStringLiteral("zh");
        break;
    case PlaybackItemType::russianExample:
        if (!config.skipExamples)
            text = word->examples;
        break;
    case PlaybackItemType::chineseExample:
        if (!config.skipExamples && !config.onlyPlayWord)
            text = word->exampleTranslation;
        language = QStringLiteral("zh");
        break;
    }
    QPointer self = this;
    if (text.isEmpty()) {
        playbackLog(QStringLiteral("文本为空，跳过播放"));
    } else {
        // This reference keeps the speech object alive across the awaits even if the manager is
        // destroyed meanwhile.
        const std::shared_ptr<QueueSpeech> speech = m_speech;
        // Each call carries the walkman's own speed; the stored speech settings stay.
        const bool started = co_await speech->speak(text, language, QueueSpeech::rateForSpeed(config.playbackSpeed));
        if (!self)
            co_return;
        if (started) {
            // The outcome is not looked at: after the timeout the loop moves on as if the item had
            // ended, so a lost completion cannot hold it for good.
            co_await speech->waitForCompletion(completionTimeoutMs);
            if (!self)
                co_return;
        } else {
            playbackLog(QStringLiteral("播放失败，跳过"));
        }
    }
    co_await moveOn(run);
}

QCoro::Task<> WalkmanPlaybackManager::spell(NewestWins::Ticket run, QString word)
{
    QPointer self = this;
    // Without this hook the spelling is silent and the loop goes straight on to the meaning.
    if (m_hooks.spellLetters)
        co_await m_hooks.spellLetters(word);
    if (!self)
        co_return;
    // On with the meaning at once; with only the word it is passed over as usual.
    m_item = PlaybackItemType::chineseTranslation;
    if (goesOn(run))
        co_await runItem(run);
}

// Between items this waits a short gap and advances; after the last item it counts a pass and then
// repeats the word, hands over to the owner or stops. The caller stays suspended in its await, so
// the chain of frames grows until the word ends, a pause comes or the run is dropped.
QCoro::Task<> WalkmanPlaybackManager::moveOn(NewestWins::Ticket run)
{
    if (!goesOn(run))
        co_return;
    QPointer self = this;
    const WalkmanConfig config = m_hooks.config();
    if (m_item != PlaybackItemType::chineseExample) {
        // The configuration is fetched again after the gap, so a setting changed during it already
        // decides the next item.
        co_await Timers::sleep(itemGapMs);
        if (!self)
            co_return;
        // The next item is current before the check, so a resume plays it.
        if (m_runs.isCurrent(run))
            m_item = nextItem(m_item, m_hooks.config());
        if (goesOn(run))
            co_await runItem(run);
        co_return;
    }
    updateRepeatCount(m_repeat + 1);
    // A count of zero or less still gives one pass. With repeatCount 3, m_repeat becomes 1, 2 and
    // then 3, and only the third makes wordDone true.
    const int passes = std::max(1, config.repeatCount);
    const bool wordDone = m_repeat >= passes;
    if (wordDone && !config.autoPlayNext) {
        // Done before stopPlayback(), which signals the idle state before its own reset, so
        // listeners to that state already see a count of 0.
        updateRepeatCount(0);
        stopPlayback();
        co_return;
    }
    // The interval follows each pass, including the last one before the hand-over. Seconds are
    // widened before the multiplication, so large values do not overflow int.
    if (config.wordInterval > 0) {
        co_await Timers::sleep(qint64(config.wordInterval) * 1000);
        if (!self)
            co_return;
    }
    if (!m_runs.isCurrent(run))
        co_return;
    if (wordDone) {
        updateRepeatCount(0);
        // A pause during the interval stores the hand-over itself. Storing playCurrentItem(), as
        // goesOn() does, would repeat the last item of a finished word.
        if (m_state == PlaybackState::paused) {
            m_stalled = [this] {
                if (m_hooks.wordFinished)
                    m_hooks.wordFinished();
            };
            co_return;
        }
        // m_item still stands at the Chinese example when the hook runs; resetPlaybackItem() is
        // what returns it to the word.
        if (m_state == PlaybackState::playing && m_hooks.wordFinished)
            m_hooks.wordFinished();
        co_return;
    }
    // Set before goesOn(), so a pause found there resumes with the new pass and not with the old
    // last item.
    m_item = PlaybackItemType::russianWord;
    if (goesOn(run))
        co_await runItem(run);
}

bool WalkmanPlaybackManager::pausePlayback()
{
    if (m_state != PlaybackState::playing) {
        playbackLog(QStringLiteral("当前未在播放，忽略暂停请求"));
        return false;
    }
    // The state changes before the speech is told, so a step woken by the pause finds the loop
    // paused and stores itself.
    updatePlaybackState(PlaybackState::paused);
    runDetached(m_speech->pause(), this);
    return true;
}

// The state must be playing before the stored step runs, or its goesOn() would refuse it. The step
// is moved out of m_stalled first, because running it clears or replaces that member. If no step
// was stored, the run still waiting carries on by itself.
bool WalkmanPlaybackManager::resumePlayback()
{
    if (m_state != PlaybackState::paused) {
        playbackLog(QStringLiteral("当前未暂停，忽略继续播放请求"));
        return false;
    }
    updatePlaybackState(PlaybackState::playing);
    runDetached(m_speech->resume(), this);
    // A pause between two items ended the run: take it up where it stopped.
    if (const std::function<void()> stalled = std::exchange(m_stalled, {}))
        stalled();
    return true;
}

void WalkmanPlaybackManager::stopPlayback()
{
    // Dropped before the speech stops, so a step that the stop wakes finds its ticket stale and
    // does not start another item.
    m_runs.drop();
    m_stalled = {};
    updatePlaybackState(PlaybackState::idle);
    runDetached(m_speech->stop(), this);
    resetPlaybackItem();
    disableWakelock();
    playbackLog(QStringLiteral("播放已停止"));
}

void WalkmanPlaybackManager::resetPlaybackItem()
{
    updateRepeatCount(0);
    m_item = PlaybackItemType::russianWord;
}

void WalkmanPlaybackManager::updatePlaybackState(PlaybackState state)
{
    if (state == m_state)
        return;
    // Stored before the signal, so a slot that reads playbackState() gets the new value.
    m_state = state;
    Q_EMIT playbackStateChanged(state);
}

void WalkmanPlaybackManager::updateRepeatCount(int count)
{
    if (count == m_repeat)
        return;
    m_repeat = count;
    Q_EMIT currentRepeatChanged(count);
}

// After the await only locals are used, so the manager may be gone by then. A failure is logged
// and returned as false; playback itself is not touched.
QCoro::Task<bool> WalkmanPlaybackManager::enableWakelock()
{
    QPointer<ScreenAwakeLock> awake = m_awake;
    const Status enabled = co_await awake->enable();
    if (!enabled) {
        playbackLog(u"启用息屏播放失败: " + enabled.error());
        co_return false;
    }
    playbackLog(QStringLiteral("息屏播放已启用"));
    co_return true;
}

void WalkmanPlaybackManager::disableWakelock()
{
    if (!m_awake->isEnabled())
        return;
    // The lock is passed as an argument because a coroutine copies its parameters into its frame,
    // whereas a capture would die with this temporary lambda at the first suspension.
    runDetached(
        [](QPointer<ScreenAwakeLock> awake) -> QCoro::Task<> {
            if (!awake)
                co_return;
            const Status disabled = co_await awake->disable();
            playbackLog(disabled ? QStringLiteral("息屏播放已禁用") : u"禁用息屏播放失败: " + disabled.error());
        }(m_awake),
        this);
}

// Unlike stopPlayback(), this sends no signals and leaves the speech, the state and the awake lock
// as they are.
void WalkmanPlaybackManager::dispose()
{
    m_runs.drop();
    m_stalled = {};
    playbackLog(QStringLiteral("资源已清理"));
}
