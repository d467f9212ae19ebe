#pragma once

#include "base/base_controller.h"
#include "domain/learning/learning_models.h"
#include "domain/learning/learning_slash.h"
#include "domain/learning/learning_view_records.h"
#include "framework/newest_wins.h"
#include "modules/flashcard_learning/flashcard_data.h"
#include "modules/flashcard_learning/flashcard_page_view.h"
#include "speech/background_audio_service.h"

#include <QCoroTask>
#include <qcoroqmltask.h>

#include <memory>
#include <optional>

class FlashcardAudioService;
class FlashcardBrainwashService;
class FlashcardLearningStatsService;
class HttpUtils;
class SpeechPort;

// What a flashcard session works with; each absent part is the program's own.
struct FlashcardParts
{
    HttpUtils *http = nullptr;
    std::shared_ptr<SpeechPort> speech;
    LearningSlash::Confirmation confirmSlash;
};

// One flashcard session over one batch of a word book: the deck, the swipes
// (right: mastered, left: not), the step back, the slash, the practice runs
// and the learning record, sent once at the end or on leaving. Its parts:
//   stats()      the judgements and their record;
//   audio()      what the cards say, and when;
//   brainwash()  the hands-free loop, which the shown card follows.
// Loading, judging and moving are in flashcard_session.cpp.
class FlashcardController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    Q_PROPERTY(QString bookId READ bookId CONSTANT)
    Q_PROPERTY(bool isSentenceMode READ isSentenceMode CONSTANT)
    Q_PROPERTY(bool isReviewMode READ isReviewMode CONSTANT)
    Q_PROPERTY(QList<FlashcardData> flashcards READ flashcards NOTIFY flashcardsChanged)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    // The shown card (a FlashcardData), null when there is none.
    Q_PROPERTY(QVariant currentFlashcard READ currentFlashcardValue NOTIFY currentFlashcardChanged)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY currentIndexChanged)
    Q_PROPERTY(double progress READ progress NOTIFY currentFlashcardChanged)
    Q_PROPERTY(bool isCompleted READ isCompleted NOTIFY isCompletedChanged)
    Q_PROPERTY(bool isPracticeMode READ isPracticeMode NOTIFY isPracticeModeChanged)
    // The empty view of the reason there is no deck; empty when there is one.
    Q_PROPERTY(LearningEmptyView emptyState READ emptyState NOTIFY emptyReasonChanged)
    Q_PROPERTY(bool hasEmptyReason READ hasEmptyReason NOTIFY emptyReasonChanged)
    Q_PROPERTY(int masteredCount READ masteredCount NOTIFY statsChanged)
    Q_PROPERTY(int unmasteredCount READ unmasteredCount NOTIFY statsChanged)
    Q_PROPERTY(double accuracyRate READ accuracyRate NOTIFY statsChanged)
    Q_PROPERTY(bool isBrainwashMode READ isBrainwashMode NOTIFY brainwashChanged)
    Q_PROPERTY(int brainwashRepeatCount READ brainwashRepeatCount WRITE setBrainwashRepeatCount NOTIFY brainwashChanged)
    Q_PROPERTY(double brainwashPlaybackSpeed READ brainwashPlaybackSpeed WRITE setBrainwashPlaybackSpeed
                   NOTIFY brainwashChanged)
    Q_PROPERTY(int brainwashCurrentWordIndex READ brainwashCurrentWordIndex NOTIFY brainwashChanged)
    Q_PROPERTY(int brainwashCurrentRepeat READ brainwashCurrentRepeat NOTIFY brainwashChanged)
    Q_PROPERTY(bool brainwashIsPlayingRuzezon READ brainwashIsPlayingRuzezon NOTIFY brainwashChanged)
    // The page's face (flashcard_controller_view.cpp): the body shown, the
    // deck's length and the cards behind the current one; the deck itself
    // stays here.
    Q_PROPERTY(QString body READ body NOTIFY viewChanged)
    Q_PROPERTY(int cardCount READ cardCount NOTIFY flashcardsChanged)
    Q_PROPERTY(QList<FlashcardBackgroundCard> backgroundCards READ backgroundCards NOTIFY currentFlashcardChanged)

public:
    static constexpr qint64 fastSwipeMs = 300;
    static constexpr qint64 fastSwipeEndMs = 500;
    static constexpr qint64 moveDelayMs = 50;
    static constexpr int reviewLimit = 9999;

    FlashcardController(bool isReviewMode, bool isSentenceMode, QString bookId, FlashcardParts parts = {});
    ~FlashcardController() override;

    FlashcardLearningStatsService &stats() const { return *m_stats; }
    FlashcardAudioService &audio() const { return *m_audio; }
    FlashcardBrainwashService &brainwash() const { return *m_brainwash; }

    QString bookId() const { return m_bookId; }
    bool isSentenceMode() const { return m_isSentenceMode; }
    bool isReviewMode() const { return m_isReviewMode; }
    // "combined" for sentences, else "flashcard".
    QString learningMode() const;
    const QList<LearningWordData> &learningWords() const { return m_learningWords; }
    const QList<FlashcardData> &flashcards() const { return m_flashcards; }
    int currentIndex() const { return m_currentIndex; }
    std::optional<FlashcardData> currentFlashcard() const;
    QVariant currentFlashcardValue() const;
    bool canGoBack() const { return m_currentIndex > 0; }
    double progress() const;
    bool isCompleted() const { return m_isCompleted; }
    bool isPracticeMode() const { return m_isPracticeMode; }
    std::optional<LearningEmptyReason> emptyReason() const { return m_emptyReason; }
    bool hasEmptyReason() const { return m_emptyReason.has_value(); }
    LearningEmptyView emptyState() const;
    int masteredCount() const;
    int unmasteredCount() const;
    double accuracyRate() const;

    bool isBrainwashMode() const;
    int brainwashRepeatCount() const;
    void setBrainwashRepeatCount(int count);
    double brainwashPlaybackSpeed() const;
    void setBrainwashPlaybackSpeed(double speed);
    int brainwashCurrentWordIndex() const;
    int brainwashCurrentRepeat() const;
    bool brainwashIsPlayingRuzezon() const;
    Q_INVOKABLE BackgroundPlaybackInfo getBrainwashStatus() const;

    Q_INVOKABLE void handleSwipeRight() { handleSwipe(true); }
    Q_INVOKABLE void handleSwipeLeft() { handleSwipe(false); }
    Q_INVOKABLE void goToPreviousCard();
    Q_INVOKABLE void toggleCard();
    Q_INVOKABLE void playWordAudio();
    Q_INVOKABLE void playExampleAudio();
    Q_INVOKABLE void autoPlayOnBackSideIfNeeded();
    Q_INVOKABLE QCoro::QmlTask slashCurrentWord();
    Q_INVOKABLE void backAndSaveRecords();
    Q_INVOKABLE QCoro::QmlTask restartLearningPractice();
    Q_INVOKABLE QCoro::QmlTask restartReview();
    Q_INVOKABLE void startBrainwash();
    Q_INVOKABLE void stopBrainwash();

    // flashcard_controller_view.cpp
    QString body() const;
    int cardCount() const { return int(m_flashcards.size()); }
    QList<FlashcardBackgroundCard> backgroundCards() const;
    // The card at `index` (a FlashcardData), null outside the deck.
    Q_INVOKABLE QVariant cardAt(int index) const;
    // The front-shows-Chinese setting, read at each use.
    Q_INVOKABLE static bool frontShowsChinese();
    // The slash, only while a deck is under way.
    Q_INVOKABLE void requestSlash();
    // The word feedback sheet for the shown card; nothing without one.
    Q_INVOKABLE void openFeedback() const;
    FeedbackInfo feedbackContext() const;
    // The run's own figures, taken when the completion view is built.
    Q_INVOKABLE LearningCompletionFigures completionFigures() const;

Q_SIGNALS:
    void flashcardsChanged();
    void currentIndexChanged();
    void currentFlashcardChanged();
    void isCompletedChanged();
    void isPracticeModeChanged();
    void emptyReasonChanged();
    void statsChanged();
    void brainwashChanged();
    // The playlist came to its end: the loop has stopped and its dialog closes.
    void brainwashRanOut();
    // Anything the page's body choice reads.
    void viewChanged();

protected:
    void onInit() override;
    void onClose() override;

private:
    // flashcard_session.cpp
    QCoro::Task<> loadFlashcards();
    void convertWordsToFlashcards();
    void handleSwipe(bool mastered);
    QCoro::Task<> moveToNext(bool skipAudio);
    void completeDeck();
    QCoro::Task<> slash();
    QCoro::Task<> restartPractice();
    void clearAllData();
    QCoro::Task<> ensureFirstWordAudioReady();
    void preloadFirstFewFlashcardsDuringLoading();
    void readyNextCards(int index);
    QCoro::Task<> handlePendingAudioRequests();
    // Still the same deck at `index`, and its card still shows `word` (any when null).
    bool stillAt(NewestWins::Ticket deck, int index, const QString &word) const;

    void setCurrentIndex(int index);
    void setFlashcards(QList<FlashcardData> cards);
    void setIsCompleted(bool completed);
    void setIsPracticeMode(bool practice);
    void setEmptyReason(std::optional<LearningEmptyReason> reason);
    void followBrainwash();
    void connectView();

    const bool m_isReviewMode;
    const bool m_isSentenceMode;
    const QString m_bookId;
    HttpUtils *m_http;
    std::shared_ptr<SpeechPort> m_speech;
    LearningSlash::Confirmation m_confirmSlash;
    FlashcardBrainwashService *m_brainwash;
    FlashcardAudioService *m_audio;
    FlashcardLearningStatsService *m_stats;

    QList<LearningWordData> m_learningWords;
    QList<FlashcardData> m_flashcards;
    int m_currentIndex = 0;
    bool m_isCompleted = false;
    std::optional<LearningEmptyReason> m_emptyReason;
    bool m_isPracticeMode = false;
    std::optional<qint64> m_lastSwipeTime;
    bool m_isProcessingSwipe = false;
    int m_lastAudioIndex = 0;
    QPointer<ClockTimer> m_fastSwipeTimer;
    bool m_isFastSwiping = false;
    bool m_isHandlingPendingAudio = false;
    // A new deck (load, restart, clearing): the steps of the one before stop.
    NewestWins m_deck;
};
