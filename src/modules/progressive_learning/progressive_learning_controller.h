#pragma once

#include "base/base_controller.h"
#include "domain/learning/learning_models.h"
#include "domain/learning/learning_slash.h"
#include "modules/progressive_learning/progressive_learning_answers.h"
#include "modules/progressive_learning/progressive_learning_models.h"
#include "modules/progressive_learning/progressive_learning_session.h"
#include "modules/progressive_learning/progressive_matching_helper.h"
#include "modules/progressive_learning/progressive_page_view.h"
#include "modules/progressive_learning/progressive_spelling_helper.h"
#include "widgets/feedback/word_feedback_form.h"

#include <QCoroTask>
#include <QRandomGenerator>
#include <memory>
#include <optional>

class HttpUtils;
class SpeechPort;
class ProgressiveLearningAudioService;
class ProgressiveLearningDataService;

// What a progressive session works with; each absent part is the program's own.
struct ProgressiveLearningParts
{
    HttpUtils *http = nullptr;
    std::shared_ptr<SpeechPort> speech;
    QRandomGenerator *random = nullptr;
    LearningSlash::Confirmation confirmSlash;
};

// One progressive session of one word book, as its page meets it. The work
// is done by the parts made with it, each with its own state:
//   session()  ProgressiveLearningSession: the load, the groups and their
//              stages, the word moves, the slash, the restarts, the record;
//   answers()  ProgressiveLearningAnswers: the option questions, the picks,
//              the spelling and the matching game;
//   audio      ProgressiveLearningAudioService: what is spoken, and the
//              clips prepared ahead;
//   data       ProgressiveLearningDataService: the batch, the groups, the
//              record's save.
// QML sees the controller alone: its properties are the page's view of the
// parts' state (progressive_learning_controller_view.cpp), and each
// operation is the part's operation of the same name. Every delayed step is
// a timer with a part as context, and does nothing once the page has closed.
class ProgressiveLearningController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    Q_PROPERTY(bool isReviewMode READ isReviewMode CONSTANT)
    Q_PROPERTY(bool isCompleted READ isCompleted NOTIFY viewChanged)
    // The option picked of each question, -1 while unanswered.
    Q_PROPERTY(int selectedListeningIndex READ selectedListeningIndex NOTIFY answerStateChanged)
    Q_PROPERTY(int selectedMultipleChoiceIndex READ selectedMultipleChoiceIndex NOTIFY answerStateChanged)
    Q_PROPERTY(int selectedSentenceFillIndex READ selectedSentenceFillIndex NOTIFY answerStateChanged)
    Q_PROPERTY(ProgressiveSpellingHelper *spellingHelper READ spellingHelper CONSTANT)
    Q_PROPERTY(ProgressiveMatchingHelper *matchingHelper READ matchingHelper CONSTANT)
    // The page's face (_view): what it shows, as QML reads it.
    Q_PROPERTY(int stage READ stageValue NOTIFY currentStageChanged)
    Q_PROPERTY(ProgressiveStageInfo stageInfo READ stageInfo NOTIFY viewChanged)
    Q_PROPERTY(bool swipeEnabled READ swipeEnabled NOTIFY currentStageChanged)
    Q_PROPERTY(QString body READ body NOTIFY viewChanged)
    Q_PROPERTY(LearningEmptyView emptyState READ emptyState NOTIFY viewChanged)
    Q_PROPERTY(QString groupChip READ groupChip NOTIFY viewChanged)
    Q_PROPERTY(ProgressiveProgressView progress READ progress NOTIFY viewChanged)
    Q_PROPERTY(QVariant word READ wordValue NOTIFY viewChanged)
    Q_PROPERTY(QString reviewKey READ reviewKey NOTIFY viewChanged)
    Q_PROPERTY(QVariant multipleChoiceQuestion READ multipleChoiceQuestionValue NOTIFY
            currentMultipleChoiceQuestionChanged)
    Q_PROPERTY(QVariant listeningQuestion READ listeningQuestionValue NOTIFY viewChanged)
    Q_PROPERTY(QVariant sentenceFillQuestion READ sentenceFillQuestionValue NOTIFY viewChanged)

public:
    using Session = ProgressiveLearningSession;
    using Answers = ProgressiveLearningAnswers;
    static constexpr qint64 stageEntryAutoPlayMs = Session::stageEntryAutoPlayMs;
    static constexpr qint64 moveSettleMs = Session::moveSettleMs;
    static constexpr qint64 moveCooldownMs = Session::moveCooldownMs;
    static constexpr qint64 answerPauseMs = Answers::answerPauseMs;
    static constexpr qint64 matchingScorePauseMs = Answers::matchingScorePauseMs;
    static constexpr qint64 groupEndPauseMs = Answers::groupEndPauseMs;

    using Parts = ProgressiveLearningParts;

    ProgressiveLearningController(bool isReviewMode, QString vocabularyBookId)
        : ProgressiveLearningController(isReviewMode, std::move(vocabularyBookId), Parts())
    { }
    ProgressiveLearningController(bool isReviewMode, QString vocabularyBookId, Parts parts);
    ~ProgressiveLearningController() override;

    Session &session() const { return *m_session; }
    Answers &answers() const { return *m_answers; }

    // The session's state, as tests and the page's boards read it.
    bool isReviewMode() const { return m_session->isReviewMode(); }
    bool isPracticeMode() const { return m_session->isPracticeMode(); }
    bool isCompleted() const { return m_session->isCompleted(); }
    const QString &vocabularyBookId() const { return m_session->vocabularyBookId(); }
    std::optional<LearningEmptyReason> emptyReason() const { return m_session->emptyReason(); }
    const ProgressiveGroupList &groups() const { return m_session->groups(); }
    int currentGroupIndex() const { return m_session->currentGroupIndex(); }
    LearningStage currentStage() const { return m_session->currentStage(); }
    int currentWordIndex() const { return m_session->currentWordIndex(); }
    ProgressiveGroupPtr currentGroup() const { return m_session->currentGroup(); }
    ProgressiveWordPtr currentWord() const { return m_session->currentWord(); }
    const std::optional<ProgressiveListeningQuestion> &currentListeningQuestion() const { return m_answers->listeningQuestion(); }
    const std::optional<MultipleChoiceQuestion> &currentMultipleChoiceQuestion() const
    {
        return m_answers->multipleChoiceQuestion();
    }
    const std::optional<SentenceFillQuestion> &currentSentenceFillQuestion() const
    {
        return m_answers->sentenceFillQuestion();
    }
    int selectedListeningIndex() const { return m_answers->selectedListeningIndex(); }
    int selectedMultipleChoiceIndex() const { return m_answers->selectedMultipleChoiceIndex(); }
    int selectedSentenceFillIndex() const { return m_answers->selectedSentenceFillIndex(); }
    ProgressiveSpellingHelper *spellingHelper() const { return m_answers->spellingHelper(); }
    ProgressiveMatchingHelper *matchingHelper() const { return m_answers->matchingHelper(); }

    // The session's operations.
    QCoro::Task<> loadLearningWords() { return m_session->loadLearningWords(); }
    Q_INVOKABLE void skipCurrentWord() { m_session->skipCurrentWord(); }
    QCoro::Task<> goToPreviousWord() { return m_session->goToPreviousWord(); }
    QCoro::Task<> goToNextWord() { return m_session->goToNextWord(); }
    QCoro::Task<> slashCurrentWord() { return m_session->slashCurrentWord(); }
    QCoro::Task<> restartLearningPractice() { return m_session->restartLearningPractice(); }
    QCoro::Task<> restartReview() { return m_session->restartReview(); }
    Q_INVOKABLE void handleWordDetailChoice(UserChoice choice) { m_session->handleWordDetailChoice(choice); }

    // The answers' operations.
    Q_INVOKABLE void handleListeningAnswer(int index) { m_answers->handleListeningAnswer(index); }
    Q_INVOKABLE void handleMultipleChoiceAnswer(int index) { m_answers->handleMultipleChoiceAnswer(index); }
    Q_INVOKABLE void handleSentenceFillAnswer(int index) { m_answers->handleSentenceFillAnswer(index); }
    Q_INVOKABLE void submitSpellingAnswer() { m_answers->submitSpellingAnswer(); }
    Q_INVOKABLE void skipSpellingWord() { m_answers->skipSpellingWord(); }
    Q_INVOKABLE void retrySpelling() { m_answers->retrySpelling(); }
    Q_INVOKABLE void handleMatchingSelection(int index, bool isRuzezon)
    {
        m_answers->handleMatchingSelection(index, isRuzezon);
    }
    // The matching view's shake of a wrong pair; none removes it.
    void setOnWrongMatchCallback(ProgressiveMatchingHelper::WrongMatchCallback callback)
    {
        matchingHelper()->setOnWrongMatch(std::move(callback));
    }

    // The page's face.
    int stageValue() const { return int(currentStage()); }
    // A finished session keeps its last group's stage; its title is the completion's.
    ProgressiveStageInfo stageInfo() const
    {
        return ProgressiveStageInfo::of(isCompleted() ? LearningStage::completed : currentStage());
    }
    bool swipeEnabled() const { return ProgressivePage::swipes(currentStage()); }
    QString body() const;
    LearningEmptyView emptyState() const { return ProgressivePage::emptyView(emptyReason()); }
    QString groupChip() const { return ProgressivePage::groupChip(currentGroupIndex(), int(groups().size())); }
    ProgressiveProgressView progress() const
    {
        return ProgressiveProgressView::of(currentGroup(), currentGroupIndex(), matchingHelper()->gameData());
    }
    // A progressiveWordView of the current word, or null.
    QVariant wordValue() const;
    // Changes with each word of a review stage, and between the two review stages.
    QString reviewKey() const;
    QVariant multipleChoiceQuestionValue() const;
    // The current word's listening question, or null while there is none for it.
    QVariant listeningQuestionValue() const;
    // The current word's sentence-fill question; for a word without an example
    // sentence its fallback line and nothing to pick; null while one is on its way.
    QVariant sentenceFillQuestionValue() const;
    // The feedback sheet's context: mode, stage, part of speech.
    FeedbackInfo feedbackContext() const;
    Q_INVOKABLE LearningCompletionFigures completionFigures() const
    {
        return ProgressivePage::completionFigures(groups());
    }
    Q_INVOKABLE void rateWord(int choice);
    // The end of a horizontal drag, where the stage lets the learner swipe.
    Q_INVOKABLE void swipe(qreal velocity);
    Q_INVOKABLE void requestSlash();
    Q_INVOKABLE void openFeedback() const;
    // "再次学习" or "再次复习".
    Q_INVOKABLE void restartFromCompletion();

Q_SIGNALS:
    void currentGroupIndexChanged();
    void currentStageChanged();
    void currentWordIndexChanged();
    void currentMultipleChoiceQuestionChanged();
    void answerStateChanged();
    // Anything the page's body, header or cards show.
    void viewChanged();

protected:
    void onInit() override;
    void onClose() override;

private:
    void connectView();

    ProgressiveLearningAudioService *m_audio;
    ProgressiveLearningDataService *m_data;
    Session *m_session;
    Answers *m_answers;
};
