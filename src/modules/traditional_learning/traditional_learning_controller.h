#pragma once

#include "base/base_controller.h"
#include "domain/learning/learning_models.h"

#include <QCoroTask>
#include <QPointer>
#include <QVariantMap>

#include <memory>
#include <optional>

class HttpUtils;
class LearningSpeech;
class TraditionalLearningAudioPreloader;
class TraditionalLearningAudioService;
class TraditionalLearningDataService;
class TraditionalLearningFastSwitchManager;
class TraditionalLearningSentenceService;

// One session of the four-choice mode: loads a batch, asks one question per
// word, judges, may insert a sentence exercise, records and saves the
// answers, and ends on the completion screen.
class TraditionalLearningController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    QY_READONLY_PROPERTY(int, currentIndex, setCurrentIndex, 0)
    QY_READONLY_PROPERTY(bool, isAnswered, setIsAnswered, false)
    QY_READONLY_PROPERTY(bool, showCompletion, setShowCompletion, false)
    QY_READONLY_PROPERTY(bool, isProcessingNext, setIsProcessingNext, false)
    // The page's face of the session: absent values are null.
    Q_PROPERTY(QVariant selectedIndex READ selectedIndexValue NOTIFY answerStateChanged)
    Q_PROPERTY(QVariant correctIndex READ correctIndexValue NOTIFY answerStateChanged)
    Q_PROPERTY(QVariant emptyReason READ emptyReasonValue NOTIFY emptyReasonChanged)
    Q_PROPERTY(QVariantMap emptyState READ emptyState NOTIFY emptyReasonChanged)
    Q_PROPERTY(QVariant currentWordId READ currentWordIdValue NOTIFY currentWordIdChanged)
    Q_PROPERTY(QVariant question READ questionValue NOTIFY questionViewChanged)
    Q_PROPERTY(QVariant sentenceData READ sentenceDataValue NOTIFY answerStateChanged)
    Q_PROPERTY(bool sentenceShown READ showSentenceReconstruction NOTIFY answerStateChanged)
    Q_PROPERTY(int questionCount READ questionCount NOTIFY questionViewChanged)
    Q_PROPERTY(bool hasLearningWords READ hasLearningWords NOTIFY questionViewChanged)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY questionViewChanged)
    Q_PROPERTY(bool reviewMode READ isReviewMode NOTIFY questionViewChanged)
    Q_PROPERTY(QString progressText READ progressText NOTIFY questionViewChanged)
    Q_PROPERTY(QString view READ view NOTIFY viewChanged)

public:
    static constexpr qint64 loadTimeoutMs = 45'000;
    static constexpr qint64 nextStepMs = 200;
    static constexpr qint64 stateResetMs = 100;
    static constexpr qint64 milestoneCheckMs = 500;
    static constexpr int reviewGoal = 9999;

    TraditionalLearningController(std::optional<QString> bookId, bool isReviewMode, int dailyGoal,
                                  HttpUtils *http = nullptr, std::shared_ptr<LearningSpeech> speech = {});
    ~TraditionalLearningController() override;

    const std::optional<QString> &bookId() const { return m_bookId; }
    bool isReviewMode() const;
    int dailyGoal() const { return m_dailyGoal; }
    int learningGoal() const { return m_learningGoal; }
    const QList<LearningQuestion> &questions() const { return m_questions; }
    const QList<LearningWordData> &learningWords() const;
    std::optional<int> selectedIndex() const { return m_selectedIndex; }
    std::optional<int> correctIndex() const { return m_correctIndex; }
    std::optional<LearningEmptyReason> emptyReason() const { return m_emptyReason; }
    std::optional<QString> currentWordId() const { return m_currentWordId; }
    bool canGoBack() const { return currentIndex() > 0; }
    std::optional<LearningQuestion> currentQuestion() const;
    bool showSentenceReconstruction() const;
    std::optional<SentenceReconstructionData> currentSentenceData() const;

    TraditionalLearningDataService &dataService() const { return *m_dataService; }
    TraditionalLearningAudioService &audioService() const { return *m_audioService; }
    TraditionalLearningFastSwitchManager &fastSwitchManager() const { return *m_fastSwitchManager; }

    void selectAnswer(int index);
    void checkAnswer();
    QCoro::Task<> previousQuestion();
    void handleNextFromResult();
    QCoro::Task<> nextQuestion();
    QCoro::Task<> slashCurrentWord();
    void onSentenceReconstructionCompleted(const SentenceReconstructionResult &result);
    void skipSentenceReconstruction();
    void playSentenceAudio();
    void playAudio();
    void playExampleAudio();
    QCoro::Task<> saveLearningRecords();
    void backAndSaveRecords();
    QCoro::Task<> restartReview();
    QCoro::Task<> restartPractice();
    void displayCompletionPage();
    QVariantMap getLearningStatistics() const;
    QCoro::Task<> shareTraditionalLearningAchievement(int totalWords, int correctCount, bool isReview,
                                                      double accuracy);
    Q_INVOKABLE QString getCurrentWordId() const;
    std::optional<QString> getPronunciationFromAPI(const QString &word) const;
    std::optional<QString> getPartOfSpeechFromAPI(const QString &word) const;
    QString getExplanationFromAPI(const QString &word) const;
    std::optional<QString> getExampleSentenceFromAPI(const QString &word) const;
    std::optional<QString> getExampleTranslationFromAPI(const QString &word) const;
    void startResultPageIndexListener();
    void stopResultPageIndexListener();
    void autoPlayOnResultPageIfNeeded();
    // Fills absent answer indexes so the result view always has both.
    Q_INVOKABLE void ensureAnswerState();

    // What the page reads and calls (traditional_learning_view.cpp).
    QVariant selectedIndexValue() const;
    QVariant correctIndexValue() const;
    QVariant emptyReasonValue() const;
    QVariant currentWordIdValue() const;
    QVariant questionValue() const;
    QVariant sentenceDataValue() const;
    int questionCount() const { return int(m_questions.size()); }
    bool hasLearningWords() const { return !learningWords().isEmpty(); }
    // The page's view: "loading", "empty", "completion", "preparing",
    // "sentence", "result" or "question", tested in this order.
    QString view() const;
    // "3/11": the question shown of the questions asked.
    QString progressText() const;
    // The empty view of the current reason, {} when there is none.
    QVariantMap emptyState() const;
    static QVariantMap emptyStateOf(LearningEmptyReason reason);
    // The completion view's figures from the session's statistics.
    static QVariantMap completionFigures(const QVariantMap &statistics, int questionCount);
    Q_INVOKABLE QVariantMap completionFigures() const;
    // The look-ups of the result view for `word`; absent ones are null.
    Q_INVOKABLE QVariantMap wordDetails(const QString &word) const;
    Q_INVOKABLE QVariant pronunciationOf(const QString &word) const;
    Q_INVOKABLE void pick(int index) { selectAnswer(index); }
    Q_INVOKABLE void submit() { checkAnswer(); }
    Q_INVOKABLE void goToPreviousQuestion() { previousQuestion(); }
    Q_INVOKABLE void next() { handleNextFromResult(); }
    Q_INVOKABLE void slash();
    Q_INVOKABLE void speakWord() { playAudio(); }
    Q_INVOKABLE void speakExample() { playExampleAudio(); }
    Q_INVOKABLE void speakSentence() { playSentenceAudio(); }
    Q_INVOKABLE void sentenceCompleted(bool isCorrect, int timeSpentSeconds);
    Q_INVOKABLE void skipSentence() { skipSentenceReconstruction(); }
    Q_INVOKABLE void leave() { backAndSaveRecords(); }
    Q_INVOKABLE void learnAgain() { restartReview(); }
    // The result view's opening: its autoplay and the word-id listener.
    Q_INVOKABLE void resultViewShown();
    // The completion view's main button: the save starts, the page goes; a
    // new-word run raises "learning_completed" first.
    Q_INVOKABLE void finishFromCompletion();
    Q_INVOKABLE void shareFromCompletion();
    Q_INVOKABLE void reportQuestion() const;
    Q_INVOKABLE void reportResult() const;

Q_SIGNALS:
    void answerStateChanged();
    void questionsChanged();
    void emptyReasonChanged();
    void currentWordIdChanged();
    void questionViewChanged();
    void viewChanged();

protected:
    void onInit() override;
    void onClose() override;

private:
    void loadLearningWords();
    static QCoro::Task<> runLoad(QPointer<TraditionalLearningController> self,
                                 QPointer<TraditionalLearningDataService> data, std::optional<QString> bookId,
                                 int goal, int generation);
    void finishLoad(int generation, bool loaded);
    void setQuestions(QList<LearningQuestion> questions);
    void resetQuestionState();
    void scheduleQuestionStateReset();
    void completeLearning();
    void runNextStep();
    QCoro::Task<> finishLastQuestion();
    QCoro::Task<> handlePendingAudioRequests();
    QCoro::Task<> preloadNextTwoWords();
    void preloadFirstFewWordsDuringLoading();
    void autoPlayFirstQuestion();
    void refreshCurrentWordId();
    void setSelectedIndex(std::optional<int> index);
    void setCorrectIndex(std::optional<int> index);
    void setEmptyReason(std::optional<LearningEmptyReason> reason);

    std::optional<int> m_selectedIndex;
    std::optional<int> m_correctIndex;
    QList<LearningQuestion> m_questions;
    int m_learningGoal;
    std::optional<QString> m_bookId;
    int m_dailyGoal;
    bool m_reviewFromRoute;
    std::optional<LearningEmptyReason> m_emptyReason;
    std::optional<QString> m_currentWordId;
    int m_lastResultPageIndex = -1;
    QPointer<ClockTimer> m_nextStepTimer;
    QPointer<ClockTimer> m_loadTimeout;
    QMetaObject::Connection m_resultPageIndexWorker;
    // Delayed steps compare these on arrival: one that belongs to a question
    // or a load the learner has left does nothing.
    int m_loadGeneration = 0;
    int m_questionGeneration = 0;
    int m_completionGeneration = 0;
    TraditionalLearningAudioService *m_audioService;
    TraditionalLearningDataService *m_dataService;
    TraditionalLearningSentenceService *m_sentenceService;
    TraditionalLearningFastSwitchManager *m_fastSwitchManager;
    TraditionalLearningAudioPreloader *m_audioPreloader;
};
