// The page's face of a progressive session: what its body, header, cards
// and stage views read, and the guarded actions of its buttons and swipes.
#include "progressive_learning_controller.h"
#include "modules/progressive_learning/progressive_exercise_view.h"
#include "widgets/feedback/feedback_sheets.h"

void ProgressiveLearningController::connectView()
{
    using Self = ProgressiveLearningController;
    using Change = void (Self::*)();
    const Change changes[]
        = {&Self::isLoadingChanged, &Self::emptyReasonChanged, &Self::isCompletedChanged, &Self::groupsChanged,
            &Self::currentGroupIndexChanged, &Self::currentStageChanged, &Self::currentWordIndexChanged,
            &Self::currentListeningQuestionChanged, &Self::currentSentenceFillQuestionChanged};
    for (const Change change : changes)
        connect(this, change, this, &Self::viewChanged);
}

QString ProgressiveLearningController::body() const
{
    return ProgressivePage::bodyOf(isLoading(), m_emptyReason.has_value(), isCompleted(), !m_groups.isEmpty());
}

QVariant ProgressiveLearningController::wordValue() const
{
    const ProgressiveWordPtr word = currentWord();
    return word ? QVariant::fromValue(ProgressiveWordView::of(word->wordData)) : QVariant::fromValue(nullptr);
}

QString ProgressiveLearningController::reviewKey() const
{
    return QString::number(currentWordIndex()) + u'_' + QString::number(int(currentStage()));
}

QVariant ProgressiveLearningController::multipleChoiceQuestionValue() const
{
    return m_multipleChoiceQuestion ? QVariant::fromValue(ProgressiveOptionQuestionView::of(*m_multipleChoiceQuestion))
                                    : QVariant::fromValue(nullptr);
}

QVariant ProgressiveLearningController::listeningQuestionValue() const
{
    const ProgressiveWordPtr word = currentWord();
    if (!m_listeningQuestion || !word || m_listeningQuestion->word->wordData.id != word->wordData.id)
        return QVariant::fromValue(nullptr);
    return QVariant::fromValue(ProgressiveOptionQuestionView::of(*m_listeningQuestion));
}

QVariant ProgressiveLearningController::sentenceFillQuestionValue() const
{
    const ProgressiveWordPtr word = currentWord();
    if (!word)
        return QVariant::fromValue(nullptr);
    // A question left from the word before is not this word's.
    if (m_sentenceFillQuestion && m_sentenceFillQuestion->word->wordData.id == word->wordData.id)
        return QVariant::fromValue(ProgressiveSentenceFillView::of(*m_sentenceFillQuestion));
    if (!word->wordData.exampleSentence || word->wordData.exampleSentence->isEmpty())
        return QVariant::fromValue(ProgressiveSentenceFillView::withoutQuestion(word->wordData));
    return QVariant::fromValue(nullptr);
}

FeedbackInfo ProgressiveLearningController::feedbackContext() const
{
    const ProgressiveWordPtr word = currentWord();
    const std::optional<QString> partOfSpeech = word ? word->wordData.partOfSpeech : std::nullopt;
    return {
        {QStringLiteral("学习模式"), isReviewMode() ? QStringLiteral("复习模式") : QStringLiteral("新学模式")},
        {QStringLiteral("学习阶段"), stageInfo().title},
        {QStringLiteral("词性"), partOfSpeech && !partOfSpeech->isEmpty() ? *partOfSpeech : QStringLiteral("未知")},
    };
}

void ProgressiveLearningController::rateWord(int choice)
{
    if (choice < int(UserChoice::know) || choice > int(UserChoice::unknown))
        return;
    handleWordDetailChoice(UserChoice(choice));
}

void ProgressiveLearningController::swipe(qreal velocity)
{
    if (!swipeEnabled() || body() != u"stage")
        return;
    const int direction = ProgressivePage::swipeDirection(velocity);
    if (direction > 0)
        goToNextWord();
    else if (direction < 0)
        goToPreviousWord();
}

void ProgressiveLearningController::requestSlash()
{
    if (m_groups.isEmpty() || isCompleted())
        return;
    slashCurrentWord();
}

void ProgressiveLearningController::openFeedback() const
{
    const ProgressiveWordPtr word = currentWord();
    if (m_groups.isEmpty() || !word)
        return;
    const LearningWordData &data = word->wordData;
    WordFeedbackBottomSheet::show({.word = data.word,
        .translation = data.translation,
        .wordId = data.id,
        .pronunciation = data.pronunciation.value_or(QString()),
        .additionalInfo = feedbackContext()});
}

void ProgressiveLearningController::restartFromCompletion()
{
    if (isReviewMode())
        restartReview();
    else
        restartLearningPractice();
}
