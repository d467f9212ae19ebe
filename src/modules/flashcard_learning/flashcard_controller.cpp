/*
 * Holds the state of a flashcard session and joins it to three helpers, for the brainwash loop,
 * the audio and the learning stats. The page reads the helpers' values through forwarding getters,
 * and their change signals are gathered into statsChanged and brainwashChanged. The deck, the
 * index and the flags change through private setters that emit their signals. onInit clears, loads
 * and then follows the loop; onClose stops the running work before it saves what is still unsent.
 */
#include "flashcard_controller.h"

#include "domain/learning/learning_mode.h"
#include "speech/speech_port.h"
#include "framework/navigation.h"
#include "logging/log_utils.h"
#include "modules/flashcard_learning/flashcard_audio_service.h"
#include "modules/flashcard_learning/flashcard_brainwash_service.h"
#include "modules/flashcard_learning/flashcard_learning_stats_service.h"

// Absent parts fall back to the app-wide speech port and to the dialog confirmation. m_speech is
// set in the initialiser list because the loop and the audio service are built with it in the
// body. The three helpers are children of this object, which deletes them.
FlashcardController::FlashcardController(bool isReviewMode, bool isSentenceMode, QString bookId, FlashcardParts parts)
    : m_isReviewMode(isReviewMode), m_isSentenceMode(isSentenceMode), m_bookId(std::move(bookId)),
      m_http(parts.http), m_speech(parts.speech ? std::move(parts.speech) : SpeechPort::app()),
      m_confirmSlash(parts.confirmSlash ? std::move(parts.confirmSlash) : LearningSlash::Confirmation(&LearningSlash::askWithDialog))
{
    m_brainwash = new FlashcardBrainwashService(m_speech, this);
    m_audio = new FlashcardAudioService(m_speech, this);
    m_stats = new FlashcardLearningStatsService(this);
    connect(m_stats, &FlashcardLearningStatsService::judgementsChanged, this, &FlashcardController::statsChanged);
    connect(m_stats, &FlashcardLearningStatsService::masteredCountChanged, this, &FlashcardController::statsChanged);
    // The shown card depends on both the deck and the index, so either change announces it. A new
    // deck that arrives while the index stays at 0 still refreshes the card.
    connect(this, &FlashcardController::flashcardsChanged, this, &FlashcardController::currentFlashcardChanged);
    connect(this, &FlashcardController::currentIndexChanged, this, &FlashcardController::currentFlashcardChanged);
    using Loop = FlashcardBrainwashService;
    // One shared signal stands for all of these, so a change in one makes the page read every
    // brainwash property again.
    for (auto signal : {&Loop::isBrainwashModeChanged, &Loop::repeatCountChanged, &Loop::currentRepeatChanged,
                        &Loop::currentWordIndexChanged, &Loop::isPlayingRuzezonChanged, &Loop::playbackSpeedChanged})
        connect(m_brainwash, signal, this, &FlashcardController::brainwashChanged);
    connect(m_brainwash, &Loop::ranOut, this, &FlashcardController::brainwashRanOut);
    connectView();
}

FlashcardController::~FlashcardController() = default;

QString FlashcardController::learningMode() const
{
    return LearningModes::wireName(m_isSentenceMode ? LearningMode::sentenceFlashcard : LearningMode::wordFlashcard);
}

void FlashcardController::onInit()
{
    BaseController::onInit();
    LogUtils::printLog(QStringLiteral("FlashcardController"), QStringLiteral("闪卡学习初始化: bookId=") + m_bookId);
    clearAllData();
    // A coroutine whose task is not awaited: control comes back at its first suspension, and
    // followBrainwash() may run before the deck is there. The watchers check the deck's size for
    // that reason.
    loadFlashcards();
    followBrainwash();
}

void FlashcardController::followBrainwash()
{
    // The shown card follows the word the loop is speaking.
    watch(m_brainwash, &FlashcardBrainwashService::currentWordIndexChanged, [this] {
        const int index = m_brainwash->currentWordIndex();
        if (m_brainwash->isBrainwashMode() && index >= 0 && index < m_flashcards.size())
            setCurrentIndex(index);
    });
    // Entering the mode also places the card, without waiting for the word index to change. If
    // card 7 is shown and the loop starts with its index already at 0, the card moves to 0 here.
    watch(m_brainwash, &FlashcardBrainwashService::isBrainwashModeChanged, [this] {
        const int index = m_brainwash->currentWordIndex();
        if (m_brainwash->isBrainwashMode() && index >= 0 && index < m_flashcards.size())
            setCurrentIndex(index);
    });
}

// Leaving the page. The order matters: pending work is cut off first, then sound is stopped, then
// the record is saved, and the base class closes last.
void FlashcardController::onClose()
{
    // Ends the current deck's ticket first, so that suspended steps which check it do not carry on
    // with a closing session.
    m_deck.drop();
    if (m_fastSwipeTimer)
        m_fastSwipeTimer->stop();
    if (m_brainwash->isBrainwashMode())
        m_brainwash->stopBrainwash();
    m_speech->stop();
    if (m_isPracticeMode) {
        // Practice runs leave no record, here or in backAndSaveRecords().
        LogUtils::printLog(QStringLiteral("FlashcardController"), QStringLiteral("练习复习模式：跳过保存学习记录（页面退出）"));
    } else if (m_stats->hasUnsent()) {
        // Only the log line depends on completion; unsent judgements are saved either way.
        if (!m_isCompleted)
            LogUtils::printLog(QStringLiteral("FlashcardController"), QStringLiteral("页面退出时保存学习记录"));
        m_stats->saveOnLeaving(m_isReviewMode, m_isSentenceMode, m_bookId);
    }
    BaseController::onClose();
}

// Returns a copy, or nullopt when the index lies outside the deck, as it does for an empty deck at
// index 0. Callers need no range check of their own.
std::optional<FlashcardData> FlashcardController::currentFlashcard() const
{
    if (m_currentIndex < 0 || m_currentIndex >= m_flashcards.size())
        return std::nullopt;
    return m_flashcards.at(m_currentIndex);
}

QVariant FlashcardController::currentFlashcardValue() const
{
    const std::optional<FlashcardData> card = currentFlashcard();
    return card ? QVariant::fromValue(*card) : QVariant();
}

double FlashcardController::progress() const
{
    // Counts the shown card as reached: index 4 of 20 cards gives 5 / 20 = 0.25, and the last card
    // gives 1.0. An empty deck gives 0, which avoids dividing by zero.
    return m_flashcards.isEmpty() ? 0.0 : double(m_currentIndex + 1) / double(m_flashcards.size());
}

LearningEmptyView FlashcardController::emptyState() const
{
    return m_emptyReason ? FlashcardPage::emptyView(*m_emptyReason) : LearningEmptyView();
}

int FlashcardController::masteredCount() const { return m_stats->masteredCount(); }
int FlashcardController::unmasteredCount() const { return m_stats->unmasteredCount(); }
double FlashcardController::accuracyRate() const { return m_stats->accuracyRate(); }

bool FlashcardController::isBrainwashMode() const { return m_brainwash->isBrainwashMode(); }
int FlashcardController::brainwashRepeatCount() const { return m_brainwash->repeatCount(); }
void FlashcardController::setBrainwashRepeatCount(int count) { m_brainwash->setRepeatCount(count); }
double FlashcardController::brainwashPlaybackSpeed() const { return m_brainwash->playbackSpeed(); }
void FlashcardController::setBrainwashPlaybackSpeed(double speed) { m_brainwash->setPlaybackSpeed(speed); }
int FlashcardController::brainwashCurrentWordIndex() const { return m_brainwash->currentWordIndex(); }
int FlashcardController::brainwashCurrentRepeat() const { return m_brainwash->currentRepeat(); }
bool FlashcardController::brainwashIsPlayingRuzezon() const { return m_brainwash->isPlayingRuzezon(); }
BackgroundPlaybackInfo FlashcardController::getBrainwashStatus() const { return m_brainwash->getBackgroundPlaybackInfo(); }
// Hands over the whole deck, in the order shown, since followBrainwash() uses the loop's word
// index as an index into m_flashcards.
void FlashcardController::startBrainwash() { m_brainwash->startBrainwash(m_flashcards, m_isSentenceMode); }
void FlashcardController::stopBrainwash() { m_brainwash->stopBrainwash(); }

void FlashcardController::toggleCard()
{
    LogUtils::printLog(QStringLiteral("FlashcardController"), QStringLiteral("翻转卡片"));
}

void FlashcardController::playWordAudio() { m_audio->playWordAudio(currentFlashcard(), m_isSentenceMode); }
void FlashcardController::playExampleAudio() { m_audio->playExampleAudio(currentFlashcard()); }
void FlashcardController::autoPlayOnBackSideIfNeeded() { m_audio->autoPlayOnBackSideIfNeeded(currentFlashcard()); }

// These wrap the private coroutines in a QmlTask, which lets QML await them. Both restart names
// run the same practice restart.
QCoro::QmlTask FlashcardController::slashCurrentWord() { return slash(); }
QCoro::QmlTask FlashcardController::restartLearningPractice() { return restartPractice(); }
QCoro::QmlTask FlashcardController::restartReview() { return restartPractice(); }

void FlashcardController::backAndSaveRecords()
{
    // Saves before navigating back; onClose() then asks hasUnsent() before it saves anything more.
    if (!m_isPracticeMode)
        m_stats->saveLearningRecord(m_isReviewMode, m_isSentenceMode, m_bookId);
    Navigation::instance().back();
}

// Does no range check: currentFlashcard() turns an index outside the deck into no card. An
// unchanged index emits nothing.
void FlashcardController::setCurrentIndex(int index)
{
    if (m_currentIndex == index)
        return;
    m_currentIndex = index;
    Q_EMIT currentIndexChanged();
}

// Emits on every call, without comparing decks, and leaves the index alone; a caller that wants
// the first card must set the index itself.
void FlashcardController::setFlashcards(QList<FlashcardData> cards)
{
    m_flashcards = std::move(cards);
    Q_EMIT flashcardsChanged();
}

void FlashcardController::setIsCompleted(bool completed)
{
    if (m_isCompleted == completed)
        return;
    m_isCompleted = completed;
    Q_EMIT isCompletedChanged();
}

void FlashcardController::setIsPracticeMode(bool practice)
{
    if (m_isPracticeMode == practice)
        return;
    m_isPracticeMode = practice;
    Q_EMIT isPracticeModeChanged();
}

void FlashcardController::setEmptyReason(std::optional<LearningEmptyReason> reason)
{
    if (m_emptyReason == reason)
        return;
    m_emptyReason = reason;
    Q_EMIT emptyReasonChanged();
}
