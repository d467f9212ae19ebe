// The page's face of a progressive session: what its body, header, cards
// and stage views read, and the guarded actions of its buttons and swipes.
#include "modules/progressive_learning/progressive_exercise_view.h"
#include "progressive_learning_controller.h"
#include "widgets/feedback/feedback_sheets.h"

// Wires the session's and the answers' signals to the controller's own. Whatever view() reads ends
// in the one viewChanged signal, so a new input of view() needs its line here, or the page keeps
// showing the old value.
void ProgressiveLearningController::connectView()
{
    using Self = ProgressiveLearningController;
    // The controller keeps its own loading flag, and viewChanged follows that flag rather than the
    // session's, because view() reads isLoading() from here.
    connect(m_session, &Session::loadingChanged, this, [this] { setIsLoading(m_session->loading()); });
    connect(m_session, &Session::wordMoved, this, &Self::update);
    connect(m_session, &Session::currentStageChanged, this, &Self::currentStageChanged);
    connect(m_answers, &Answers::multipleChoiceQuestionChanged, this, &Self::currentMultipleChoiceQuestionChanged);
    const auto viewFollows = [this](auto *source, auto signal) { connect(source, signal, this, &Self::viewChanged); };
    viewFollows(this, &Self::isLoadingChanged);
    viewFollows(m_session, &Session::emptyReasonChanged);
    viewFollows(m_session, &Session::isCompletedChanged);
    viewFollows(m_session, &Session::groupsChanged);
    viewFollows(m_session, &Session::currentGroupIndexChanged);
    // Follows the controller's own signal, which the session's stage change raises above, so one
    // change of stage reaches both currentStageChanged and viewChanged.
    viewFollows(this, &Self::currentStageChanged);
    viewFollows(m_session, &Session::currentWordIndexChanged);
    viewFollows(m_answers, &Answers::listeningQuestionChanged);
    viewFollows(m_answers, &Answers::sentenceFillQuestionChanged);
    // The progress card counts the game's pairs.
    viewFollows(m_answers->matchingHelper(), &ProgressiveMatchingHelper::gameDataChanged);
}

// Builds the whole snapshot anew on each call and stores nothing, so it can be read at any moment,
// also with no group loaded.
ProgressiveView ProgressiveLearningController::view() const
{
    const Session &session = *m_session;
    const LearningStage stage = session.currentStage();
    const int groupIndex = session.currentGroupIndex();
    ProgressiveView view;
    view.isCompleted = session.isCompleted();
    view.body = ProgressivePage::bodyOf(
        isLoading(), session.emptyReason().has_value(), view.isCompleted, !session.groups().isEmpty());
    // Completion outranks the stage here: a finished session shows the completed info whatever
    // stage was published last.
    view.stageInfo = ProgressiveStageInfo::of(view.isCompleted ? LearningStage::completed : stage);
    // Looks at the stage alone, not at loading or completion, which is why swipe() tests the body
    // as well.
    view.swipeEnabled = ProgressivePage::swipes(stage);
    view.emptyState = ProgressivePage::emptyView(session.emptyReason());
    view.groupChip = ProgressivePage::groupChip(groupIndex, int(session.groups().size()));
    view.progress
        = ProgressiveProgressView::of(session.currentGroup(), groupIndex, m_answers->matchingHelper()->gameData());
    // Changes with the word position or the stage: position 2 in the stage numbered 3 gives "2_3".
    // The underscore keeps 1 and 12 apart from 11 and 2.
    view.reviewKey = QString::number(session.currentWordIndex()) + u'_' + QString::number(int(stage));
    return view;
}

// With no current word the variant holds nullptr, which QML reads as null; an empty QVariant would
// arrive there as undefined.
QVariant ProgressiveLearningController::wordValue() const
{
    const ProgressiveWordPtr word = m_session->currentWord();
    return word ? QVariant::fromValue(ProgressiveWordView::of(word->wordData)) : QVariant::fromValue(nullptr);
}

QVariant ProgressiveLearningController::multipleChoiceQuestionValue() const
{
    const std::optional<MultipleChoiceQuestion> &question = m_answers->multipleChoiceQuestion();
    return question ? QVariant::fromValue(ProgressiveOptionQuestionView::of(*question)) : QVariant::fromValue(nullptr);
}

QVariant ProgressiveLearningController::listeningQuestionValue() const
{
    const ProgressiveWordPtr word = m_session->currentWord();
    const std::optional<ProgressiveListeningQuestion> &question = m_answers->listeningQuestion();
    // Compared by id, not by pointer: recording an answer replaces the word's entry with a copy,
    // so the question may hold an older entry of the same word.
    if (!question || !word || question->word->wordData.id != word->wordData.id)
        return QVariant::fromValue(nullptr);
    return QVariant::fromValue(ProgressiveOptionQuestionView::of(*question));
}

QVariant ProgressiveLearningController::sentenceFillQuestionValue() const
{
    const ProgressiveWordPtr word = m_session->currentWord();
    if (!word)
        return QVariant::fromValue(nullptr);
    // A question left from the word before is not this word's.
    const std::optional<SentenceFillQuestion> &question = m_answers->sentenceFillQuestion();
    if (question && question->word->wordData.id == word->wordData.id)
        return QVariant::fromValue(ProgressiveSentenceFillView::of(*question));
    // A word without a sentence can never get a question, so it has a view of its own. Null is
    // left for a word that has a sentence but no question yet.
    if (!word->wordData.exampleSentence || word->wordData.exampleSentence->isEmpty())
        return QVariant::fromValue(ProgressiveSentenceFillView::withoutQuestion(word->wordData));
    return QVariant::fromValue(nullptr);
}

FeedbackInfo ProgressiveLearningController::feedbackContext() const
{
    const ProgressiveWordPtr word = m_session->currentWord();
    // With no current word this is none, and an absent or empty part of speech is both reported as
    // 未知.
    const std::optional<QString> partOfSpeech = word ? word->wordData.partOfSpeech : std::nullopt;
    return {
        {QStringLiteral("学习模式"), isReviewMode() ? QStringLiteral("复习模式") : QStringLiteral("新学模式")},
        {QStringLiteral("学习阶段"), view().stageInfo.title},
        {QStringLiteral("词性"), partOfSpeech && !partOfSpeech->isEmpty() ? *partOfSpeech : QStringLiteral("未知")},
    };
}

void ProgressiveLearningController::rateWord(int choice)
{
    // The page passes a plain int, so it is checked before the cast. The test relies on know being
    // the lowest and unknown the highest value of UserChoice.
    if (choice < int(UserChoice::know) || choice > int(UserChoice::unknown))
        return;
    m_session->handleWordDetailChoice(UserChoice(choice));
}

void ProgressiveLearningController::swipe(qreal velocity)
{
    const ProgressiveView face = view();
    // The body test stops swipes while the page shows something other than a stage, such as the
    // loading or the empty state.
    if (!face.swipeEnabled || face.body != u"stage")
        return;
    // A positive direction goes forward, a negative one back, and zero does nothing. The task of
    // the move is dropped; a QCoro task starts at once and runs on without its handle.
    const int direction = ProgressivePage::swipeDirection(velocity);
    if (direction > 0)
        m_session->goToNextWord();
    else if (direction < 0)
        m_session->goToPreviousWord();
}

void ProgressiveLearningController::requestSlash()
{
    if (m_session->groups().isEmpty() || m_session->isCompleted())
        return;
    m_session->slashCurrentWord();
}

void ProgressiveLearningController::openFeedback() const
{
    const ProgressiveWordPtr word = m_session->currentWord();
    // After the end the group index equals the group count, so there is no current word and no
    // sheet opens.
    if (m_session->groups().isEmpty() || !word)
        return;
    // The reference stays valid because `word` shares ownership of the entry, even if the group
    // replaces it meanwhile.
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
        m_session->restartReview();
    else
        m_session->restartLearningPractice();
}
