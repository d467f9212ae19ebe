// The page's face of a progressive session: what its body, header, cards
// and stage views read, and the guarded actions of its buttons and swipes.
#include "progressive_learning_controller.h"
#include "modules/progressive_learning/progressive_exercise_view.h"
#include "widgets/feedback/feedback_sheets.h"

// Forwards the signals of the session and the answers as the controller's own, then gathers those
// that alter the page into viewChanged. The session, answers and matching helper must exist by
// now, and a second call would double each connection.
void ProgressiveLearningController::connectView()
{
    using Self = ProgressiveLearningController;
    // Loading is copied into the controller's own flag, while the other states are only announced
    // again and read on demand.
    connect(m_session, &Session::loadingChanged, this, [this] { setIsLoading(m_session->loading()); });
    connect(m_session, &Session::wordMoved, this, &Self::update);
    connect(m_session, &Session::currentGroupIndexChanged, this, &Self::currentGroupIndexChanged);
    connect(m_session, &Session::currentStageChanged, this, &Self::currentStageChanged);
    connect(m_session, &Session::currentWordIndexChanged, this, &Self::currentWordIndexChanged);
    connect(m_answers, &Answers::multipleChoiceQuestionChanged, this, &Self::currentMultipleChoiceQuestionChanged);
    // These signals share one type, so their pointers fit in one list; each pick then reaches the
    // views as answerStateChanged.
    for (const auto picked : {&Answers::selectedListeningIndexChanged, &Answers::selectedMultipleChoiceIndexChanged,
             &Answers::selectedSentenceFillIndexChanged})
        connect(m_answers, picked, this, &Self::answerStateChanged);
    // Generic because the sources are of different classes.
    const auto viewFollows = [this](auto *source, auto signal) { connect(source, signal, this, &Self::viewChanged); };
    viewFollows(this, &Self::isLoadingChanged);
    viewFollows(m_session, &Session::emptyReasonChanged);
    viewFollows(m_session, &Session::isCompletedChanged);
    viewFollows(m_session, &Session::groupsChanged);
    // Listens to the controller's own signal, so a session change arrives in two steps: it is
    // first forwarded above and then raises viewChanged.
    viewFollows(this, &Self::currentGroupIndexChanged);
    viewFollows(this, &Self::currentStageChanged);
    viewFollows(this, &Self::currentWordIndexChanged);
    viewFollows(m_answers, &Answers::listeningQuestionChanged);
    viewFollows(m_answers, &Answers::sentenceFillQuestionChanged);
    // The progress card counts the game's pairs.
    viewFollows(matchingHelper(), &ProgressiveMatchingHelper::gameDataChanged);
}

QString ProgressiveLearningController::body() const
{
    // Four bools in a row: the compiler would not notice two of them being swapped.
    return ProgressivePage::bodyOf(isLoading(), emptyReason().has_value(), isCompleted(), !groups().isEmpty());
}

QVariant ProgressiveLearningController::wordValue() const
{
    const ProgressiveWordPtr word = currentWord();
    // A QVariant holding nullptr reaches QML as null, while an empty QVariant would arrive as
    // undefined.
    return word ? QVariant::fromValue(ProgressiveWordView::of(word->wordData)) : QVariant::fromValue(nullptr);
}

// Changes with the word and with the stage, so the same position in another stage has a new key.
// The separator keeps pairs apart: index 1 with stage 12 gives 1_12, and index 11 with stage 2
// gives 11_2.
QString ProgressiveLearningController::reviewKey() const
{
    return QString::number(currentWordIndex()) + u'_' + QString::number(int(currentStage()));
}

QVariant ProgressiveLearningController::multipleChoiceQuestionValue() const
{
    const std::optional<MultipleChoiceQuestion> &question = currentMultipleChoiceQuestion();
    return question ? QVariant::fromValue(ProgressiveOptionQuestionView::of(*question)) : QVariant::fromValue(nullptr);
}

QVariant ProgressiveLearningController::listeningQuestionValue() const
{
    const ProgressiveWordPtr word = currentWord();
    const std::optional<ProgressiveListeningQuestion> &question = currentListeningQuestion();
    // The previous question stays when none can be made for a new word, so it is shown only if it
    // belongs to the current one. Ids are compared, not pointers, because answering replaces the
    // word's entry with a copy.
    if (!question || !word || question->word->wordData.id != word->wordData.id)
        return QVariant::fromValue(nullptr);
    return QVariant::fromValue(ProgressiveOptionQuestionView::of(*question));
}

QVariant ProgressiveLearningController::sentenceFillQuestionValue() const
{
    const ProgressiveWordPtr word = currentWord();
    if (!word)
        return QVariant::fromValue(nullptr);
    // A question left from the word before is not this word's.
    const std::optional<SentenceFillQuestion> &question = currentSentenceFillQuestion();
    if (question && question->word->wordData.id == word->wordData.id)
        return QVariant::fromValue(ProgressiveSentenceFillView::of(*question));
    // A word without an example sentence can have no question, so it gets a view that says so. A
    // word that has a sentence but no matching question yet gives null below.
    if (!word->wordData.exampleSentence || word->wordData.exampleSentence->isEmpty())
        return QVariant::fromValue(ProgressiveSentenceFillView::withoutQuestion(word->wordData));
    return QVariant::fromValue(nullptr);
}

FeedbackInfo ProgressiveLearningController::feedbackContext() const
{
    const ProgressiveWordPtr word = currentWord();
    // Without a current word the part of speech is absent, and absent or empty both appear as 未知
    // in the feedback.
    const std::optional<QString> partOfSpeech = word ? word->wordData.partOfSpeech : std::nullopt;
    return {
        {QStringLiteral("学习模式"), isReviewMode() ? QStringLiteral("复习模式") : QStringLiteral("新学模式")},
        {QStringLiteral("学习阶段"), stageInfo().title},
        {QStringLiteral("词性"), partOfSpeech && !partOfSpeech->isEmpty() ? *partOfSpeech : QStringLiteral("未知")},
    };
}

// The choice comes in as a plain int, so it is checked before the cast. This relies on know and
// unknown being the lowest and highest values of UserChoice; a value added outside them would be
// dropped.
void ProgressiveLearningController::rateWord(int choice)
{
    if (choice < int(UserChoice::know) || choice > int(UserChoice::unknown))
        return;
    handleWordDetailChoice(UserChoice(choice));
}

void ProgressiveLearningController::swipe(qreal velocity)
{
    // Swipes count only while a stage is on screen, not during loading, on an empty page or after
    // completion.
    if (!swipeEnabled() || body() != u"stage")
        return;
    // A direction of 0 moves nothing.
    const int direction = ProgressivePage::swipeDirection(velocity);
    if (direction > 0)
        goToNextWord();
    else if (direction < 0)
        goToPreviousWord();
}

void ProgressiveLearningController::requestSlash()
{
    if (groups().isEmpty() || isCompleted())
        return;
    slashCurrentWord();
}

void ProgressiveLearningController::openFeedback() const
{
    const ProgressiveWordPtr word = currentWord();
    // Both are checked before the reference to the word's data is taken below.
    if (groups().isEmpty() || !word)
        return;
    const LearningWordData &data = word->wordData;
    // Designated initializers must keep the order of the struct's fields. A missing pronunciation
    // is sent as an empty string.
    WordFeedbackBottomSheet::show({.word = data.word,
        .translation = data.translation,
        .wordId = data.id,
        .pronunciation = data.pronunciation.value_or(QString()),
        .additionalInfo = feedbackContext()});
}

// The returned task is dropped on purpose of neither branch: a QCoro coroutine runs on without
// being awaited, and failures are reported by the restart itself.
void ProgressiveLearningController::restartFromCompletion()
{
    if (isReviewMode())
        restartReview();
    else
        restartLearningPractice();
}
