#pragma once

#include "domain/learning/learning_audio_scheduler.h"
#include "framework/newest_wins.h"
#include "framework/property.h"
#include "modules/flashcard_learning/flashcard_data.h"

#include <QCoroTask>
#include <QObject>

#include <memory>
#include <optional>

class SpeechPort;

// What the flashcards say and when: the first card and each new card on
// their own (unless autoplay is off or the front is muted), the card again
// when it is turned, the word or example on demand, and the downloads ahead
// of need. An automatic play still waiting when a newer one is asked for,
// or when it is cancelled, says nothing.
class FlashcardAudioService : public QObject
{
    Q_OBJECT
    QY_READONLY_PROPERTY(bool, isPlaying, setIsPlaying, false)
    QY_READONLY_PROPERTY(QString, currentPlayingText, setCurrentPlayingText)

public:
    static constexpr qint64 firstWordDelayMs = 100;
    static constexpr qint64 newCardDelayMs = 250;
    static constexpr qint64 backSideDelayMs = 50;
    static constexpr qint64 repeatWindowMs = 500;
    static constexpr qint64 pollMs = 100;
    static constexpr int startPolls = 20;
    static constexpr int endPolls = 300;
    static constexpr qint64 neverStartedClearMs = 3000;
    static constexpr int preloadCards = 12;
    static constexpr int preloadAtOnce = 5;

    explicit FlashcardAudioService(std::shared_ptr<SpeechPort> speech, QObject *parent = nullptr);

    SpeechPort &speech() const { return *m_speech; }

    QCoro::Task<> autoPlayFirstWord(FlashcardData card);
    QCoro::Task<> autoPlayCurrentWord(std::optional<FlashcardData> card);
    QCoro::Task<> autoPlayOnBackSideIfNeeded(std::optional<FlashcardData> card);
    QCoro::Task<> playWordAudio(std::optional<FlashcardData> card, bool sentenceDeck);
    QCoro::Task<> playExampleAudio(std::optional<FlashcardData> card);
    QCoro::Task<> stopAudio();
    void cancelPendingAutoPlay();

    // The first cards' words and examples, a few at once.
    void preloadAudios(const QList<FlashcardData> &deck);
    // True when the card's clip is cached.
    QCoro::Task<bool> ensureAudioReady(FlashcardData card, bool sentenceDeck);
    // Makes the card after `index` ready, its example too.
    QCoro::Task<> preloadAndEnsureNextCardReady(QList<FlashcardData> deck, int index);

    // The per-user setting that silences the front side's automatic play.
    static bool isFlashcardFrontAutoplayMuted();

private:
    QCoro::Task<> playAudio(QString text, QString language);
    QCoro::Task<> waitForCompletion(QString text);
    void clearPlayingIf(const QString &text);

    std::shared_ptr<SpeechPort> m_speech;
    LearningAudioScheduler *m_audio;
};
