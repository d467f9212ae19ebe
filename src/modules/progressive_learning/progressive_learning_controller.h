#pragma once

#include "base/base_controller.h"
#include "domain/learning/learning_models.h"
#include "domain/learning/learning_slash.h"
#include "modules/progressive_learning/progressive_learning_models.h"
#include "modules/progressive_learning/progressive_matching_helper.h"
#include "modules/progressive_learning/progressive_page_view.h"
#include "modules/progressive_learning/progressive_spelling_helper.h"
#include "widgets/feedback/word_feedback_form.h"

#include <QCoroTask>
#include <QRandomGenerator>
#include <functional>
#include <memory>
#include <optional>

class HttpUtils;
class LearningSpeech;
class ProgressiveLearningAudioService;
class ProgressiveLearningDataService;
class ProgressiveLearningQuestionService;

// What a progressive session works with; each absent part is the program's own.
struct ProgressiveLearningParts
{
    HttpUtils *http = nullptr;
    std::shared_ptr<LearningSpeech> speech;
    QRandomGenerator *random = nullptr;
    LearningSlash::Confirmation confirmSlash;
};

// One progressive session of one word book: the batch cut into groups, each
// group driven through its stages, the questions, the word moves, the slash,
// the restarts, and the one learning record. Its operations are written in
// four files beside this one:
//   _lifecycle   the load, the clearing, the completion flag;
//   _navigation  word moves, group completion, restarts, the record's save;
//   _stage       stage entry, autoplay, the preview's ratings;
//   _questions   the option questions and every answer.
// Every delayed step is a timer with the controller as context, and does
// nothing once the controller has closed; one that belongs to a word or a
// group the learner has left does nothing either.
class ProgressiveLearningController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    QY_READONLY_PROPERTY(bool, isReviewMode, setIsReviewMode, false)
    // After a restart: nothing is uploaded any more.
    QY_READONLY_PROPERTY(bool, isPracticeMode, setIsPracticeMode, false)
    // The group count once the session has ended.
    QY_READONLY_PROPERTY(int, currentGroupIndex, setCurrentGroupIndex, 0)
    QY_READONLY_PROPERTY(bool, isCompleted, setIsCompleted, false)
    // The current group's stage and position as last published.
    QY_READONLY_PROPERTY(LearningStage, currentStage, setCurrentStage, LearningStage::wordDetail)
    QY_READONLY_PROPERTY(int, currentWordIndex, setCurrentWordIndex, 0)
    // The option picked of each question, -1 while unanswered.
    QY_READONLY_PROPERTY(int, selectedListeningIndex, setSelectedListeningIndex, -1)
    QY_READONLY_PROPERTY(int, selectedMultipleChoiceIndex, setSelectedMultipleChoiceIndex, -1)
    QY_READONLY_PROPERTY(int, selectedSentenceFillIndex, setSelectedSentenceFillIndex, -1)
    Q_PROPERTY(ProgressiveSpellingHelper *spellingHelper READ spellingHelper CONSTANT)
    Q_PROPERTY(ProgressiveMatchingHelper *matchingHelper READ matchingHelper CONSTANT)
    // The page's face (_view): what it shows, as QML reads it.
    Q_PROPERTY(int stage READ stageValue NOTIFY currentStageChanged)
    Q_PROPERTY(ProgressiveStageInfo stageInfo READ stageInfo NOTIFY currentStageChanged)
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
    static constexpr qint64 stageEntryAutoPlayMs = 100;
    static constexpr qint64 questionAutoPlayMs = 300;
    static constexpr qint64 nextWordAutoPlayMs = 250;
    static constexpr qint64 slashAutoPlayMs = 200;
    static constexpr qint64 answerPauseMs = 1500;
    static constexpr qint64 matchingScorePauseMs = 1500;
    static constexpr qint64 groupEndPauseMs = 2000;
    static constexpr qint64 moveSettleMs = 50;
    static constexpr qint64 moveCooldownMs = 300;

    using Parts = ProgressiveLearningParts;

    ProgressiveLearningController(bool isReviewMode, QString vocabularyBookId)
        : ProgressiveLearningController(isReviewMode, std::move(vocabularyBookId), Parts())
    { }
    ProgressiveLearningController(bool isReviewMode, QString vocabularyBookId, Parts parts);
    ~ProgressiveLearningController() override;

    const QString &vocabularyBookId() const { return m_vocabularyBookId; }
    int dailyGoal() const { return m_dailyGoal; }
    int wordsPerGroup() const { return m_wordsPerGroup; }
    std::optional<LearningEmptyReason> emptyReason() const { return m_emptyReason; }
    const ProgressiveGroupList &groups() const { return m_groups; }
    // None at or past the group count.
    ProgressiveGroupPtr currentGroup() const;
    // The current group's stage word at `currentWordIndex`, or none.
    ProgressiveWordPtr currentWord() const;
    const std::optional<ListeningQuestion> &currentListeningQuestion() const { return m_listeningQuestion; }
    const std::optional<MultipleChoiceQuestion> &currentMultipleChoiceQuestion() const
    {
        return m_multipleChoiceQuestion;
    }
    const std::optional<SentenceFillQuestion> &currentSentenceFillQuestion() const { return m_sentenceFillQuestion; }
    ProgressiveSpellingHelper *spellingHelper() const { return m_spellingHelper; }
    ProgressiveMatchingHelper *matchingHelper() const { return m_matchingHelper; }

    // The batch; nothing while one is loading.
    QCoro::Task<> loadLearningWords();

    // Word moves, the slash and the restarts.
    Q_INVOKABLE void skipCurrentWord();
    QCoro::Task<> goToPreviousWord() { return navigateToWord(false); }
    QCoro::Task<> goToNextWord() { return navigateToWord(true); }
    // After the learner confirms: the word is known for this book and leaves the session.
    QCoro::Task<> slashCurrentWord();
    // The finished session again as a practice run, which uploads nothing.
    QCoro::Task<> restartLearningPractice();
    QCoro::Task<> restartReview();
    void restartLearning();
    QCoro::Task<bool> ensureWordAudioReady(ProgressiveWordPtr word);

    // The answers.
    Q_INVOKABLE void handleWordDetailChoice(UserChoice choice);
    Q_INVOKABLE void handleListeningAnswer(int index);
    Q_INVOKABLE void handleMultipleChoiceAnswer(int index);
    Q_INVOKABLE void handleSentenceFillAnswer(int index);
    // Ignored while a verdict shows: a second one would move on twice.
    Q_INVOKABLE void submitSpellingAnswer();
    Q_INVOKABLE void skipSpellingWord();
    Q_INVOKABLE void retrySpelling();
    Q_INVOKABLE void handleMatchingSelection(int index, bool isRuzezon);
    // The matching view's shake of a wrong pair; none removes it.
    void setOnWrongMatchCallback(ProgressiveMatchingHelper::WrongMatchCallback callback);

    // The page's face.
    int stageValue() const { return int(currentStage()); }
    ProgressiveStageInfo stageInfo() const { return ProgressiveStageInfo::of(currentStage()); }
    bool swipeEnabled() const { return ProgressivePage::swipes(currentStage()); }
    QString body() const;
    LearningEmptyView emptyState() const { return ProgressivePage::emptyView(m_emptyReason); }
    QString groupChip() const { return ProgressivePage::groupChip(currentGroupIndex(), int(m_groups.size())); }
    ProgressiveProgressView progress() const
    {
        return ProgressiveProgressView::of(currentGroup(), currentGroupIndex());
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
        return ProgressivePage::completionFigures(m_groups);
    }
    Q_INVOKABLE void rateWord(int choice);
    // The end of a horizontal drag, where the stage lets the learner swipe.
    Q_INVOKABLE void swipe(qreal velocity);
    Q_INVOKABLE void requestSlash();
    Q_INVOKABLE void openFeedback() const;
    // "再次学习" or "再次复习".
    Q_INVOKABLE void restartFromCompletion();

Q_SIGNALS:
    void emptyReasonChanged();
    // The group list, or a word of a group, changed.
    void groupsChanged();
    void currentListeningQuestionChanged();
    void currentMultipleChoiceQuestionChanged();
    void currentSentenceFillQuestionChanged();
    // Anything the page's body, header or cards show.
    void viewChanged();

protected:
    void onInit() override;
    void onClose() override;

private:
    // Where an answer was given: its delayed advance acts only while the
    // group still stands there.
    struct AnswerSpot
    {
        ProgressiveGroupPtr group;
        LearningStage stage = LearningStage::wordDetail;
        ProgressiveWordPtr stageWord;
        bool holds() const;
    };
    enum class OptionQuestion { listening, multipleChoice, sentenceFill };

    void connectView();

    // Lifecycle.
    void clearAllData();
    void formSession(const QList<LearningWordData> &words);
    void setEmptyReason(std::optional<LearningEmptyReason> reason);
    void emitLearningCompletedEvent();
    // Runs `step`; a failure it throws is logged under `section`. False then.
    bool guarded(const char *section, const std::function<void()> &step);
    // `step` after `delayMs`, unless the controller has closed by then.
    void later(qint64 delayMs, const char *section, std::function<void()> step);

    // Navigation.
    QCoro::Task<> navigateToWord(bool forward);
    void handleGroupCompletion();
    void finishSession();
    QCoro::Task<> restart(QString failureText);
    void saveLearningRecord();
    bool isCurrent(const ProgressiveGroupPtr &group) const;

    // Stages.
    void updateCurrentStage();
    void autoPlayIfStageSupports(qint64 delayMs = stageEntryAutoPlayMs);
    void syncCurrentWordIndex();
    // The next word, or the next stage when the stage is done.
    void moveOnInStage(const ProgressiveGroupPtr &group);
    // The current word anew: its question in the question stages, else its autoplay.
    void presentCurrentWord(qint64 autoPlayDelayMs);

    // Questions and answers.
    void prepareQuestion(OptionQuestion kind);
    void handleOptionAnswer(OptionQuestion kind, int index);
    void advanceAfterAnswer(const AnswerSpot &spot, OptionQuestion kind);
    void moveToNextSpellingWord();
    void checkMatchingResults();
    void setListeningQuestion(std::optional<ListeningQuestion> question);
    void setMultipleChoiceQuestion(std::optional<MultipleChoiceQuestion> question);
    void setSentenceFillQuestion(std::optional<SentenceFillQuestion> question);

    QString m_vocabularyBookId;
    int m_dailyGoal = 0;
    int m_wordsPerGroup = ProgressiveSettings::defaultWordsPerGroup;
    std::shared_ptr<LearningSpeech> m_speech;
    HttpUtils *m_http;
    LearningSlash::Confirmation m_confirmSlash;
    ProgressiveLearningAudioService *m_audio;
    ProgressiveLearningDataService *m_data;
    ProgressiveLearningQuestionService *m_questions;
    ProgressiveSpellingHelper *m_spellingHelper;
    ProgressiveMatchingHelper *m_matchingHelper;

    std::optional<LearningEmptyReason> m_emptyReason;
    ProgressiveGroupList m_groups;
    std::optional<ListeningQuestion> m_listeningQuestion;
    std::optional<MultipleChoiceQuestion> m_multipleChoiceQuestion;
    std::optional<SentenceFillQuestion> m_sentenceFillQuestion;
    bool m_isNavigating = false;
};
