#pragma once

#include "domain/learning/learning_models.h"
#include "domain/learning/learning_slash.h"
#include "framework/newest_wins.h"
#include "framework/property.h"
#include "modules/flashcard_learning/flashcard_data.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <optional>

class ClockTimer;
class FlashcardAudioService;
class FlashcardBrainwashService;
class FlashcardLearningStatsService;
class HttpUtils;

// The course of one flashcard session over one batch of a word book: the
// load, the deck, the swipes (right: mastered, left: not) with their pace,
// the step back, the slash, the practice runs, the completion and the
// record's save at the end or on leaving. It tells the judgements part what
// was judged, the audio part which card to speak, and follows the loop's
// word with the shown card.
class FlashcardSession : public QObject
{
    Q_OBJECT
    QY_READONLY_PROPERTY(bool, loading, setLoading, false)
    QY_READONLY_PROPERTY(int, currentIndex, setCurrentIndex, 0)
    QY_READONLY_PROPERTY(bool, isCompleted, setIsCompleted, false)
    QY_READONLY_PROPERTY(bool, isPracticeMode, setIsPracticeMode, false)

public:
    static constexpr qint64 fastSwipeMs = 300;
    static constexpr qint64 fastSwipeEndMs = 500;
    static constexpr qint64 moveDelayMs = 50;
    static constexpr qint64 catchUpDelayMs = 100;
    static constexpr qint64 catchUpPlayDelayMs = 50;
    static constexpr int reviewLimit = 9999;

    // What the session is of, and whom it asks.
    struct Setup
    {
        bool review = false;
        bool sentence = false;
        QString bookId;
        HttpUtils *http = nullptr;
        LearningSlash::Confirmation confirmSlash;
    };
    struct Parts
    {
        FlashcardLearningStatsService *stats;
        FlashcardAudioService *audio;
        FlashcardBrainwashService *loop;
    };

    FlashcardSession(Setup setup, Parts parts, QObject *parent = nullptr);

    bool isReviewMode() const { return m_setup.review; }
    bool isSentenceMode() const { return m_setup.sentence; }
    const QString &bookId() const { return m_setup.bookId; }
    // "combined" for sentences, else "flashcard".
    QString learningMode() const;
    const QList<LearningWordData> &learningWords() const { return m_learningWords; }
    const QList<FlashcardData> &flashcards() const { return m_flashcards; }
    std::optional<FlashcardData> currentFlashcard() const;
    std::optional<LearningEmptyReason> emptyReason() const { return m_emptyReason; }

    // A fresh session: everything cleared, the batch asked for.
    void start();
    void swipe(bool mastered);
    void goToPreviousCard();
    QCoro::Task<> slashCurrentWord();
    // The same cards again, saving nothing; a session without words loads anew.
    QCoro::Task<> restartPractice();
    // The loop over the deck as it stands.
    void startLoop();
    // The learner leaves by the page's own button: the record goes, unless practising.
    void saveBeforeLeaving();
    // The page closes: no step of this deck runs, the loop and speech stop,
    // and what is unsent goes to the saver.
    void dispose();

Q_SIGNALS:
    // Emitted on every new deck, even an equal one.
    void flashcardsChanged();
    void emptyReasonChanged();

private:
    QCoro::Task<> load();
    void buildDeck();
    QCoro::Task<> moveToNext(bool skipAudio);
    void completeDeck();
    void clearAll();
    // 500 ms after the last of fast swipes: the card stopped at is spoken, the next ones made ready.
    QCoro::Task<> catchUp();
    // Still the same deck at `index`, and its card still shows `word` (any when null).
    bool stillAt(NewestWins::Ticket deck, int index, const QString &word) const;
    void followLoop();
    void setFlashcards(QList<FlashcardData> cards);
    void setEmptyReason(std::optional<LearningEmptyReason> reason);

    const Setup m_setup;
    FlashcardLearningStatsService *m_stats;
    FlashcardAudioService *m_audio;
    FlashcardBrainwashService *m_loop;

    QList<LearningWordData> m_learningWords;
    QList<FlashcardData> m_flashcards;
    std::optional<LearningEmptyReason> m_emptyReason;
    std::optional<qint64> m_lastSwipeTime;
    bool m_isProcessingSwipe = false;
    int m_lastAudioIndex = 0;
    ClockTimer *m_fastSwipeEnd;
    bool m_isFastSwiping = false;
    bool m_isCatchingUp = false;
    // A new deck (load, restart, clearing): the steps of the one before stop.
    NewestWins m_deck;
};
