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
// of need, each clip of a new deck fetched once. An automatic play still
// waiting when a newer one is asked for, or when it is cancelled, says
// nothing. Nothing the session shows waits for a download.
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

    // A new deck: the first card's clip, then the next two cards' words and
    // examples, each fetched at once and waited for by nobody; the answer is
    // what was asked for.
    QList<LearningClip> readyFirstCards(const QList<FlashcardData> &deck);
    // The first cards' words and examples, a few at once, leaving out the
    // clips `fetched` already and any clip twice.
    void preloadAudios(const QList<FlashcardData> &deck, const QList<LearningClip> &fetched = {});
    // Fast swipes: every download and every play, playing or waiting, is dropped.
    void dropEverything();
    // True when the card's clip is cached.
    QCoro::Task<bool> ensureAudioReady(FlashcardData card, bool sentenceDeck);
    // The three cards after `index`, their words and examples one after the
    // other, so the nearest is ready first.
    void readyNextCards(const QList<FlashcardData> &deck, int index);
    // After a catch-up: the clips of the two cards after `index`, then the three after it.
    void readyCardsAfter(const QList<FlashcardData> &deck, int index, bool sentenceDeck);

    // The per-user setting that silences the front side's automatic play.
    static bool isFlashcardFrontAutoplayMuted();

private:
    // The cards' words and examples in order, each once, leaving out those `known`.
    static QList<LearningClip> newClips(const QList<FlashcardData> &cards, const QList<LearningClip> &known);
    // The words and examples of the three cards after `index`, nearest first.
    static QList<LearningClip> nextCardsClips(const QList<FlashcardData> &deck, int index);
    // The word `delayMs` later, unless a newer play or a cancel came
    // meanwhile or something already plays.
    QCoro::Task<> autoPlayAfter(QString word, qint64 delayMs);
    QCoro::Task<> playAudio(QString text, QString language);
    QCoro::Task<> waitForCompletion(QString text);
    void clearPlayingIf(const QString &text);

    std::shared_ptr<SpeechPort> m_speech;
    LearningAudioScheduler *m_audio;
};
