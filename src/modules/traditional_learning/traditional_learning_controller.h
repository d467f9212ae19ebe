#pragma once

#include "base/base_controller.h"
#include "domain/learning/learning_view_records.h"

#include <QCoroTask>
#include <qcoroqmltask.h>

#include <memory>
#include <optional>

class HttpUtils;
class SpeechPort;
class TraditionalLearningAnswers;
class TraditionalLearningAudioPreloader;
class TraditionalLearningAudioService;
class TraditionalLearningDataService;
class TraditionalLearningFastSwitchManager;
class TraditionalLearningSession;

// One session of the four-choice mode, as its page meets it. The work is
// done by the parts made with it, each with its own state:
//   session()  TraditionalLearningSession: the load, the questions, the way
//              through them and the completion;
//   answers()  TraditionalLearningAnswers: the pick, the judging, the
//              sentence exercise, the recorded answers and their save;
//   audio      TraditionalLearningAudioService with the scheduling pair
//              (fast switches, preloads): what is spoken, and when;
//   data       TraditionalLearningDataService: the batch and the answers' save.
// QML sees the controller alone: its properties are the page's view of the
// parts' state (traditional_learning_view.cpp), and each invokable is the
// part's operation of the same name.
class TraditionalLearningController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")
    // "loading", "empty", "completion", "preparing", "sentence", "result" or
    // "question", tested in this order.
    Q_PROPERTY(QString view READ view NOTIFY viewChanged)
    Q_PROPERTY(bool reviewMode READ isReviewMode NOTIFY questionViewChanged)
    // "3/11": the question shown of the questions asked.
    Q_PROPERTY(QString progressText READ progressText NOTIFY questionViewChanged)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY questionViewChanged)
    // Absent values are null: the question shown (a LearningQuestionView),
    // the pick and the answer, the exercise (SentenceReconstructionData),
    // the shown word's id while the result view is open.
    Q_PROPERTY(QVariant question READ questionValue NOTIFY questionViewChanged)
    Q_PROPERTY(QVariant selectedIndex READ selectedIndexValue NOTIFY answerStateChanged)
    Q_PROPERTY(QVariant correctIndex READ correctIndexValue NOTIFY answerStateChanged)
    Q_PROPERTY(QVariant sentenceData READ sentenceDataValue NOTIFY answerStateChanged)
    Q_PROPERTY(QVariant currentWordId READ currentWordIdValue NOTIFY currentWordIdChanged)
    // The empty view of the current reason; empty when there is none.
    Q_PROPERTY(LearningEmptyView emptyState READ emptyState NOTIFY emptyReasonChanged)
    // The last answers are being sent: "下一步" shows the wait.
    Q_PROPERTY(bool savingRecords READ savingRecords NOTIFY savingRecordsChanged)

public:
    TraditionalLearningController(std::optional<QString> bookId, bool isReviewMode, int dailyGoal,
                                  HttpUtils *http = nullptr, std::shared_ptr<SpeechPort> speech = {});
    ~TraditionalLearningController() override;

    TraditionalLearningSession &session() const { return *m_session; }
    TraditionalLearningAnswers &answers() const { return *m_answers; }
    TraditionalLearningDataService &dataService() const { return *m_dataService; }
    TraditionalLearningAudioService &audioService() const { return *m_audioService; }
    TraditionalLearningFastSwitchManager &fastSwitchManager() const { return *m_fastSwitchManager; }

    int dailyGoal() const { return m_dailyGoal; }
    bool isReviewMode() const;
    QString view() const;
    QString progressText() const;
    bool canGoBack() const;
    QVariant questionValue() const;
    QVariant selectedIndexValue() const;
    QVariant correctIndexValue() const;
    QVariant sentenceDataValue() const;
    QVariant currentWordIdValue() const;
    LearningEmptyView emptyState() const;
    bool savingRecords() const;

    // The question view.
    Q_INVOKABLE void selectAnswer(int index);
    Q_INVOKABLE void checkAnswer();
    Q_INVOKABLE QCoro::QmlTask previousQuestion();
    Q_INVOKABLE QCoro::QmlTask slashCurrentWord();
    Q_INVOKABLE void playAudio();
    Q_INVOKABLE void reportQuestion() const;
    // The sentence view.
    Q_INVOKABLE void onSentenceReconstructionCompleted(const SentenceReconstructionResult &result);
    Q_INVOKABLE void skipSentenceReconstruction();
    Q_INVOKABLE void playSentenceAudio();
    // The result view; its opening starts its autoplay and follows the shown
    // word's id, and repairs absent answer indexes.
    Q_INVOKABLE void resultViewShown();
    Q_INVOKABLE void handleNextFromResult();
    Q_INVOKABLE void playExampleAudio();
    Q_INVOKABLE void reportResult() const;
    // The look-ups of the result view for `word`.
    Q_INVOKABLE LearningWordDetails wordDetails(const QString &word) const;
    Q_INVOKABLE QString getCurrentWordId() const;
    // The completion view: its figures, its main button (the save starts,
    // the page goes; a new-word run raises "learning_completed" first),
    // practising again and sharing.
    Q_INVOKABLE LearningCompletionFigures completionFigures() const;
    Q_INVOKABLE void finishFromCompletion();
    Q_INVOKABLE QCoro::QmlTask restartPractice();
    Q_INVOKABLE QCoro::QmlTask shareAchievement();
    // Every view's back arrow: the save starts, the page goes.
    Q_INVOKABLE void backAndSaveRecords();

Q_SIGNALS:
    void viewChanged();
    void questionViewChanged();
    void answerStateChanged();
    void emptyReasonChanged();
    void currentWordIdChanged();
    void savingRecordsChanged();

protected:
    void onInit() override;
    void onClose() override;

private:
    QCoro::Task<> share();
    void refreshCurrentWordId();
    void startResultPageIndexListener();
    void stopResultPageIndexListener();

    int m_dailyGoal;
    TraditionalLearningAudioService *m_audioService;
    TraditionalLearningDataService *m_dataService;
    TraditionalLearningAudioPreloader *m_audioPreloader;
    TraditionalLearningFastSwitchManager *m_fastSwitchManager;
    TraditionalLearningAnswers *m_answers;
    TraditionalLearningSession *m_session;
    std::optional<QString> m_currentWordId;
    int m_lastResultPageIndex = -1;
    QMetaObject::Connection m_resultPageIndexWorker;
};
