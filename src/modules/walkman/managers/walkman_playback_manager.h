#pragma once

#include "framework/newest_wins.h"
#include "modules/walkman/models/walkman_models.h"
#include "speech/queue_speech.h"

#include <QCoroTask>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class ScreenAwakeLock;

// What the local loop asks of its owner.
struct WalkmanPlaybackHooks
{
    std::function<WalkmanConfig()> config;
    std::function<std::optional<WalkmanWord>()> currentWord;
    // The last pass of the word ended: the owner moves on.
    std::function<void()> wordFinished;
    // Spells the word; the loop goes on with the meaning once it completes.
    std::function<QCoro::Task<>(QString word)> spellLetters;
    // A word starts: the owner warms the next word's speech.
    std::function<void()> wordStarted;
};

// The local loop: speaks the current word item by item, counts passes,
// waits between them and hands over to the owner at the word's end. Each
// start takes a new run; a stop drops it, so a step still waiting from an
// earlier run ends where it wakes up.
class WalkmanPlaybackManager : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 itemGapMs = 500;
    static constexpr qint64 completionTimeoutMs = 120'000;

    WalkmanPlaybackManager(std::shared_ptr<QueueSpeech> speech, WalkmanPlaybackHooks hooks, QObject *parent = nullptr);
    ~WalkmanPlaybackManager() override;

    Walkman::PlaybackState playbackState() const { return m_state; }
    Walkman::PlaybackItemType currentItem() const { return m_item; }
    int currentRepeat() const { return m_repeat; }

    // Speaks the current item in a new run.
    void playCurrentItem();
    // The speech pauses; the owner pauses a media-session queue itself.
    bool pausePlayback();
    bool resumePlayback();
    void stopPlayback();
    void resetPlaybackItem();
    void updatePlaybackState(Walkman::PlaybackState state);
    void updateRepeatCount(int count);
    QCoro::Task<bool> enableWakelock();
    void disableWakelock();
    // Ends the run; nothing of it acts afterwards.
    void dispose();

    // The item after `item` under `config`.
    static Walkman::PlaybackItemType nextItem(Walkman::PlaybackItemType item, const WalkmanConfig &config);

Q_SIGNALS:
    void playbackStateChanged(Walkman::PlaybackState state);
    void currentRepeatChanged(int count);

private:
    QCoro::Task<> runItem(NewestWins::Ticket run);
    QCoro::Task<> moveOn(NewestWins::Ticket run);
    QCoro::Task<> spell(NewestWins::Ticket run, QString word);
    // Whether `run` may go on; a run that finds the loop paused is kept to
    // be taken up again by resume.
    bool goesOn(NewestWins::Ticket run);

    std::shared_ptr<QueueSpeech> m_speech;
    WalkmanPlaybackHooks m_hooks;
    ScreenAwakeLock *m_awake = nullptr;
    Walkman::PlaybackState m_state = Walkman::PlaybackState::idle;
    Walkman::PlaybackItemType m_item = Walkman::PlaybackItemType::russianWord;
    int m_repeat = 0;
    NewestWins m_runs;
    // What resume runs: the step a pause stopped between items.
    std::function<void()> m_stalled;
};
