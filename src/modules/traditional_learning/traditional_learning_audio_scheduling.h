#pragma once

#include "domain/learning/learning_models.h"
#include "domain/learning/learning_words_response.h"
#include "framework/newest_wins.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class ClockTimer;
class TraditionalLearningAudioPreloader;
class TraditionalLearningAudioService;

// Where the audio work reads what the learner sees, at each of its steps:
// the learner may move on, and the batch shrink, while it waits.
struct TraditionalLearningShown
{
    std::function<std::optional<LearningQuestion>()> question;
    std::function<int()> index;
    std::function<QList<LearningWordData>()> words;
};

// Tells quick question switches apart, and lets only the question the
// learner stays on be spoken; then the two words after it are fetched.
class TraditionalLearningFastSwitchManager : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 fastSwitchMs = 300;
    static constexpr qint64 debounceMs = 500;

    TraditionalLearningFastSwitchManager(TraditionalLearningAudioService *audioService,
        TraditionalLearningAudioPreloader *preloader, QObject *parent = nullptr);

    bool detectFastSwitch();
    void markFastSwitchingStart();
    void markProcessingStart() { m_isProcessing = true; }
    void markProcessingEnd() { m_isProcessing = false; }
    void markHandlingAudioStart() { m_isHandlingAudio = true; }
    void markHandlingAudioEnd() { m_isHandlingAudio = false; }
    void setDebounceTimer(std::function<int()> currentIndex, std::function<void()> action, int targetIndex);
    NewestWins::Ticket incrementPreloadGeneration() { return m_preloadGeneration.next(); }
    bool isPreloadGenerationValid(NewestWins::Ticket generation) const;
    // Speaks the shown question, unless automatic speech is off or a play
    // of it runs, then fetches the next two words.
    QCoro::Task<> playShownQuestion(TraditionalLearningShown shown);
    QCoro::Task<> preloadNextTwoWords(TraditionalLearningShown shown);
    void dispose();

    bool isFastSwitching() const { return m_isFastSwitching; }
    bool isProcessing() const { return m_isProcessing; }
    bool isHandlingAudio() const { return m_isHandlingAudio; }

private:
    void cancelDebounce();

    QPointer<TraditionalLearningAudioService> m_audioService;
    QPointer<TraditionalLearningAudioPreloader> m_preloader;
    std::optional<qint64> m_lastSwitchTime;
    bool m_isFastSwitching = false;
    QPointer<ClockTimer> m_debounceTimer;
    bool m_isProcessing = false;
    bool m_isHandlingAudio = false;
    NewestWins m_preloadGeneration;
    NewestWins m_debounceGeneration;
};

// Fetches the words after the current one, strictly one after the other.
class TraditionalLearningAudioPreloader : public QObject
{
    Q_OBJECT

public:
    explicit TraditionalLearningAudioPreloader(TraditionalLearningAudioService *audioService,
                                               QObject *parent = nullptr);

    using GenerationTest = std::function<bool(NewestWins::Ticket)>;
    // `words` is read again at every step: the batch may shrink meanwhile.
    QCoro::Task<> dynamicPreloadWords(std::function<QList<LearningWordData>()> words, int currentIndex,
                                      std::function<bool()> isFastSwitching, NewestWins::Ticket generation,
                                      GenerationTest isValid);
    QCoro::Task<bool> preloadWordImmediately(LearningWordData word, NewestWins::Ticket generation, GenerationTest isValid);

private:
    QPointer<TraditionalLearningAudioService> m_audioService;
};
