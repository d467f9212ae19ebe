// The page's face of a flashcard session: what its body and buttons read,
// and the guarded actions of the app bar.
#include "flashcard_controller.h"

#include "base/session/user_manager.h"
#include "base/sp_service.h"
#include "domain/settings/study_settings_controller.h"
#include "modules/flashcard_learning/flashcard_learning_stats_service.h"
#include "modules/flashcard_learning/flashcard_session.h"
#include "widgets/feedback/feedback_sheets.h"

void FlashcardController::connectParts()
{
    using Self = FlashcardController;
    using Session = FlashcardSession;
    connect(m_session, &Session::loadingChanged, this, [this] { setIsLoading(m_session->loading()); });
    // The card first, then the position: the page rebuilds its card on the
    // position's change, when everything it reads is already new.
    connect(m_session, &Session::currentIndexChanged, this, &Self::currentFlashcardChanged);
    connect(m_session, &Session::currentIndexChanged, this, &Self::currentIndexChanged);
    connect(m_session, &Session::flashcardsChanged, this, &Self::currentFlashcardChanged);
    connect(m_stats, &FlashcardLearningStatsService::judgementsChanged, this, &Self::statsChanged);
    connect(m_stats, &FlashcardLearningStatsService::masteredCountChanged, this, &Self::statsChanged);
    connect(this, &Self::isLoadingChanged, this, &Self::viewChanged);
    for (auto signal : {&Session::emptyReasonChanged, &Session::flashcardsChanged, &Session::isCompletedChanged})
        connect(m_session, signal, this, &Self::viewChanged);
}

QString FlashcardController::body() const
{
    return FlashcardPage::bodyOf(isLoading(), m_session->emptyReason().has_value(),
        m_session->learningWords().isEmpty(), m_session->flashcards().isEmpty(), isCompleted());
}

int FlashcardController::cardCount() const
{
    return int(m_session->flashcards().size());
}

QVariant FlashcardController::currentFlashcardValue() const
{
    const std::optional<FlashcardData> card = m_session->currentFlashcard();
    return card ? QVariant::fromValue(*card) : QVariant();
}

double FlashcardController::progress() const
{
    const int count = cardCount();
    return count == 0 ? 0.0 : double(currentIndex() + 1) / double(count);
}

LearningEmptyView FlashcardController::emptyState() const
{
    const std::optional<LearningEmptyReason> reason = m_session->emptyReason();
    return reason ? FlashcardPage::emptyView(*reason) : LearningEmptyView();
}

QList<FlashcardBackgroundCard> FlashcardController::backgroundCards() const
{
    return FlashcardPage::backgroundCards(m_session->flashcards(), currentIndex());
}

QVariant FlashcardController::cardAt(int index) const
{
    const QList<FlashcardData> &cards = m_session->flashcards();
    if (index < 0 || index >= cards.size())
        return QVariant::fromValue(nullptr);
    return QVariant::fromValue(cards.at(index));
}

bool FlashcardController::frontShowsChinese()
{
    return UserManager::readForCurrent(StudySettingsStore::flashcardFrontShowChinese);
}

void FlashcardController::requestSlash()
{
    if (m_session->flashcards().isEmpty() || isCompleted())
        return;
    slashCurrentWord();
}

void FlashcardController::openFeedback() const
{
    const std::optional<FlashcardData> card = m_session->currentFlashcard();
    if (!card)
        return;
    WordFeedbackBottomSheet::show({.word = card->word,
        .translation = card->translation,
        .wordId = card->id,
        .pronunciation = card->pronunciation.value_or(QString()),
        .additionalInfo = FlashcardPage::feedbackContext(isReviewMode(), isSentenceMode(), card->partOfSpeech)});
}

LearningCompletionFigures FlashcardController::completionFigures() const
{
    return FlashcardPage::completionFigures(masteredCount(), unmasteredCount(), m_stats->accuracyRate(), cardCount());
}
