// The page's face of a flashcard session: what its body and buttons read,
// and the guarded actions of the app bar.
#include "flashcard_controller.h"

#include "base/session/user_manager.h"
#include "base/sp_service.h"
#include "domain/settings/study_settings_controller.h"
#include "widgets/feedback/feedback_sheets.h"

void FlashcardController::connectView()
{
    using Self = FlashcardController;
    connect(this, &Self::isLoadingChanged, this, &Self::viewChanged);
    for (auto signal : {&Self::emptyReasonChanged, &Self::flashcardsChanged, &Self::isCompletedChanged})
        connect(this, signal, this, &Self::viewChanged);
}

QString FlashcardController::body() const
{
    return FlashcardPage::bodyOf(isLoading(), m_emptyReason.has_value(), m_learningWords.isEmpty(),
        m_flashcards.isEmpty(), m_isCompleted);
}

QList<FlashcardBackgroundCard> FlashcardController::backgroundCards() const
{
    return FlashcardPage::backgroundCards(m_flashcards, m_currentIndex);
}

QVariant FlashcardController::cardAt(int index) const
{
    if (index < 0 || index >= m_flashcards.size())
        return QVariant::fromValue(nullptr);
    return QVariant::fromValue(m_flashcards.at(index));
}

bool FlashcardController::frontShowsChinese()
{
    return UserManager::readForCurrent(StudySettingsStore::flashcardFrontShowChinese);
}

void FlashcardController::requestSlash()
{
    if (m_flashcards.isEmpty() || m_isCompleted)
        return;
    slashCurrentWord();
}

FeedbackInfo FlashcardController::feedbackContext() const
{
    const std::optional<FlashcardData> card = currentFlashcard();
    return FlashcardPage::feedbackContext(m_isReviewMode, m_isSentenceMode, card ? card->partOfSpeech : std::nullopt);
}

void FlashcardController::openFeedback() const
{
    const std::optional<FlashcardData> card = currentFlashcard();
    if (m_flashcards.isEmpty() || !card)
        return;
    WordFeedbackBottomSheet::show({.word = card->word,
        .translation = card->translation,
        .wordId = card->id,
        .pronunciation = card->pronunciation.value_or(QString()),
        .additionalInfo = feedbackContext()});
}

LearningCompletionFigures FlashcardController::completionFigures() const
{
    return FlashcardPage::completionFigures(masteredCount(), unmasteredCount(), accuracyRate(), cardCount());
}
