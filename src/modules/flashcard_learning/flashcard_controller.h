#pragma once

#include "base/base_controller.h"
#include "domain/learning/learning_slash.h"
#include "domain/learning/learning_view_records.h"
#include "modules/flashcard_learning/flashcard_brainwash_service.h"
#include "modules/flashcard_learning/flashcard_page_view.h"

#include <QCoroTask>
#include <qcoroqmltask.h>

#include <memory>

class FlashcardAudioService;
class FlashcardLearningStatsService;
class FlashcardSession;
class HttpUtils;
class SpeechPort;

// What a flashcard session works with; each absent part is the program's own.
struct FlashcardParts
{
    HttpUtils *http = nullptr;
    std::shared_ptr<SpeechPort> speech;
    LearningSlash::Confirmation confirmSlash;
};

// One flashcard session, as its page meets it. The work is done by the
// parts made with it, each with its own state:
//   session()  FlashcardSession: the load, the deck, the swipes and moves,
//              the slash, the practice runs and the completion;
//   stats()    FlashcardLearningStatsService: the judgements and their record;
//   audio()    FlashcardAudioService: what the cards say, and when;
//   loop()     FlashcardBrainwashService: the hands-free loop, which the
//              shown card follows; its dialog binds to it through `loop`.
// QML sees the controller alone: its properties are the page's view of the
// parts' state (flashcard_controller_view.cpp), and each invokable is the
// part's operation of the same name.
class FlashcardController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    Q_PROPERTY(bool isSentenceMode READ isSentenceMode CONSTANT)
    Q_PROPERTY(bool isReviewMode READ isReviewMode CONSTANT)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentIndexChanged)
    // The shown card (a FlashcardData), null when there is none.
    Q_PROPERTY(QVariant currentFlashcard READ currentFlashcardValue NOTIFY currentFlashcardChanged)
    Q_PROPERTY(double progress READ progress NOTIFY currentFlashcardChanged)
    Q_PROPERTY(bool isCompleted READ isCompleted NOTIFY viewChanged)
    // The empty view of the reason there is no deck; empty when there is one.
    Q_PROPERTY(LearningEmptyView emptyState READ emptyState NOTIFY viewChanged)
    Q_PROPERTY(int masteredCount READ masteredCount NOTIFY statsChanged)
    Q_PROPERTY(int unmasteredCount READ unmasteredCount NOTIFY statsChanged)
    Q_PROPERTY(FlashcardBrainwashService *loop READ loop CONSTANT)
    // The body shown, the deck's length and the cards behind the current
    // one; the deck itself stays in C++.
    Q_PROPERTY(QString body READ body NOTIFY viewChanged)
    Q_PROPERTY(int cardCount READ cardCount NOTIFY currentFlashcardChanged)
    Q_PROPERTY(QList<FlashcardBackgroundCard> backgroundCards READ backgroundCards NOTIFY currentFlashcardChanged)

public:
    FlashcardController(bool isReviewMode, bool isSentenceMode, QString bookId, FlashcardParts parts = {});
    ~FlashcardController() override;

    FlashcardSession &session() const { return *m_session; }
    FlashcardLearningStatsService &stats() const { return *m_stats; }
    FlashcardAudioService &audio() const { return *m_audio; }
    FlashcardBrainwashService *loop() const { return m_loop; }

    QString bookId() const;
    bool isSentenceMode() const;
    bool isReviewMode() const;
    int currentIndex() const;
    QVariant currentFlashcardValue() const;
    double progress() const;
    bool isCompleted() const;
    LearningEmptyView emptyState() const;
    int masteredCount() const;
    int unmasteredCount() const;

    Q_INVOKABLE void handleSwipeRight();
    Q_INVOKABLE void handleSwipeLeft();
    Q_INVOKABLE void goToPreviousCard();
    Q_INVOKABLE void toggleCard();
    Q_INVOKABLE void playWordAudio();
    Q_INVOKABLE void playExampleAudio();
    Q_INVOKABLE void autoPlayOnBackSideIfNeeded();
    Q_INVOKABLE QCoro::QmlTask slashCurrentWord();
    Q_INVOKABLE void backAndSaveRecords();
    // The same cards again (learning or review), saving nothing.
    Q_INVOKABLE QCoro::QmlTask restartPractice();
    Q_INVOKABLE void startBrainwash();

    // flashcard_controller_view.cpp
    QString body() const;
    int cardCount() const;
    QList<FlashcardBackgroundCard> backgroundCards() const;
    // The card at `index` (a FlashcardData), null outside the deck.
    Q_INVOKABLE QVariant cardAt(int index) const;
    // The front-shows-Chinese setting, read at each use.
    Q_INVOKABLE static bool frontShowsChinese();
    // The slash, only while a deck is under way.
    Q_INVOKABLE void requestSlash();
    // The word feedback sheet for the shown card; nothing without one.
    Q_INVOKABLE void openFeedback() const;
    // The run's own figures, taken when the completion view is built.
    Q_INVOKABLE LearningCompletionFigures completionFigures() const;

Q_SIGNALS:
    void currentIndexChanged();
    // The deck or the shown card changed.
    void currentFlashcardChanged();
    void statsChanged();
    // Anything the page's body choice reads.
    void viewChanged();

protected:
    void onInit() override;
    void onClose() override;

private:
    void connectParts();

    FlashcardLearningStatsService *m_stats;
    FlashcardAudioService *m_audio;
    FlashcardBrainwashService *m_loop;
    FlashcardSession *m_session;
};
