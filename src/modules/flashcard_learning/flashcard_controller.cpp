#include "flashcard_controller.h"

#include "framework/navigation.h"
#include "logging/log_utils.h"
#include "modules/flashcard_learning/flashcard_audio_service.h"
#include "modules/flashcard_learning/flashcard_learning_stats_service.h"
#include "modules/flashcard_learning/flashcard_session.h"
#include "speech/speech_port.h"

FlashcardController::FlashcardController(bool isReviewMode, bool isSentenceMode, QString bookId, FlashcardParts parts)
{
    const std::shared_ptr<SpeechPort> speech = parts.speech ? std::move(parts.speech) : SpeechPort::app();
    m_loop = new FlashcardBrainwashService(speech, this);
    m_audio = new FlashcardAudioService(speech, this);
    m_stats = new FlashcardLearningStatsService(this);
    m_session = new FlashcardSession(
        {.review = isReviewMode,
            .sentence = isSentenceMode,
            .bookId = std::move(bookId),
            .http = parts.http,
            .confirmSlash = parts.confirmSlash ? std::move(parts.confirmSlash)
                                               : LearningSlash::Confirmation(&LearningSlash::askWithDialog)},
        {m_stats, m_audio, m_loop}, this);
    connectParts();
}

FlashcardController::~FlashcardController() = default;

void FlashcardController::onInit()
{
    BaseController::onInit();
    LogUtils::printLog(QStringLiteral("FlashcardController"), QStringLiteral("闪卡学习初始化: bookId=") + bookId());
    m_session->start();
}

void FlashcardController::onClose()
{
    m_session->dispose();
    BaseController::onClose();
}

QString FlashcardController::bookId() const { return m_session->bookId(); }
bool FlashcardController::isSentenceMode() const { return m_session->isSentenceMode(); }
bool FlashcardController::isReviewMode() const { return m_session->isReviewMode(); }
int FlashcardController::currentIndex() const { return m_session->currentIndex(); }
bool FlashcardController::isCompleted() const { return m_session->isCompleted(); }
int FlashcardController::masteredCount() const { return m_stats->masteredCount(); }
int FlashcardController::unmasteredCount() const { return m_stats->unmasteredCount(); }

void FlashcardController::handleSwipeRight() { m_session->swipe(true); }
void FlashcardController::handleSwipeLeft() { m_session->swipe(false); }
void FlashcardController::goToPreviousCard() { m_session->goToPreviousCard(); }
QCoro::QmlTask FlashcardController::slashCurrentWord() { return m_session->slashCurrentWord(); }
QCoro::QmlTask FlashcardController::restartPractice() { return m_session->restartPractice(); }
void FlashcardController::startBrainwash() { m_session->startLoop(); }

void FlashcardController::toggleCard()
{
    LogUtils::printLog(QStringLiteral("FlashcardController"), QStringLiteral("翻转卡片"));
}

void FlashcardController::playWordAudio() { m_audio->playWordAudio(m_session->currentFlashcard(), isSentenceMode()); }
void FlashcardController::playExampleAudio() { m_audio->playExampleAudio(m_session->currentFlashcard()); }
void FlashcardController::autoPlayOnBackSideIfNeeded() { m_audio->autoPlayOnBackSideIfNeeded(m_session->currentFlashcard()); }

void FlashcardController::backAndSaveRecords()
{
    m_session->saveBeforeLeaving();
    Navigation::instance().back();
}
