#pragma once

#include "domain/learning/learning_models.h"
#include "domain/learning/learning_slash.h"
#include "framework/property.h"
#include "modules/progressive_learning/progressive_learning_models.h"
#include "modules/progressive_learning/progressive_learning_part.h"

#include <QCoroTask>
#include <memory>
#include <optional>

class HttpUtils;
class SpeechPort;
class ProgressiveLearningAudioService;
class ProgressiveLearningDataService;

// The course of a progressive session of one word book: the batch cut into
// groups, each group driven through its stages, the word moves, the slash,
// the restarts, the completion and the one learning record. It knows no
// answers: it says when a question or the matching game is wanted and when
// the answers are to be forgotten, and the controller hands that on to the
// answers part, which moves the session on once an answer's pause is over.
class ProgressiveLearningSession : public ProgressiveLearningPart
{
    Q_OBJECT
    QY_READONLY_PROPERTY(bool, loading, setLoading, false)
    // After a restart: nothing is uploaded any more.
    QY_READONLY_PROPERTY(bool, isPracticeMode, setIsPracticeMode, false)
    // The group count once the session has ended.
    QY_READONLY_PROPERTY(int, currentGroupIndex, setCurrentGroupIndex, 0)
    QY_READONLY_PROPERTY(bool, isCompleted, setIsCompleted, false)
    // The current group's stage and position as last published.
    QY_READONLY_PROPERTY(LearningStage, currentStage, setCurrentStage, LearningStage::wordDetail)
    QY_READONLY_PROPERTY(int, currentWordIndex, setCurrentWordIndex, 0)

public:
    static constexpr qint64 stageEntryAutoPlayMs = 100;
    static constexpr qint64 nextWordAutoPlayMs = 250;
    static constexpr qint64 slashAutoPlayMs = 200;
    static constexpr qint64 moveSettleMs = 50;
    static constexpr qint64 moveCooldownMs = 300;

    struct Parts
    {
        HttpUtils *http = nullptr;
        std::shared_ptr<SpeechPort> speech;
        LearningSlash::Confirmation confirmSlash;
        ProgressiveLearningDataService *data = nullptr;
        ProgressiveLearningAudioService *audio = nullptr;
    };

    ProgressiveLearningSession(bool isReviewMode, QString vocabularyBookId, Parts parts, QObject *parent = nullptr);
    ~ProgressiveLearningSession() override;

    bool isReviewMode() const { return m_isReviewMode; }
    const QString &vocabularyBookId() const { return m_vocabularyBookId; }
    int dailyGoal() const { return m_dailyGoal; }
    int wordsPerGroup() const { return m_wordsPerGroup; }
    std::optional<LearningEmptyReason> emptyReason() const { return m_emptyReason; }
    const ProgressiveGroupList &groups() const { return m_groups; }
    // None at or past the group count.
    ProgressiveGroupPtr currentGroup() const;
    // The current group's stage word at `currentWordIndex`, or none.
    ProgressiveWordPtr currentWord() const;
    bool isCurrent(const ProgressiveGroupPtr &group) const;

    // Everything cleared, then the batch.
    void start();
    // The batch; nothing while one is loading.
    QCoro::Task<> loadLearningWords();
    // The page closes: a session left halfway saves what was answered so far.
    void leave();
    void clearAllData();

    // Word moves, the slash and the restarts.
    void skipCurrentWord();
    QCoro::Task<> goToPreviousWord() { return navigateToWord(false); }
    QCoro::Task<> goToNextWord() { return navigateToWord(true); }
    // After the learner confirms: the word is known for this book and leaves the session.
    QCoro::Task<> slashCurrentWord();
    // The finished session again as a practice run, which uploads nothing.
    QCoro::Task<> restartLearningPractice();
    QCoro::Task<> restartReview();
    void restartLearning();
    void handleWordDetailChoice(UserChoice choice);

    // For the answers part: a word of a group changed; the next word, or the
    // next stage when the stage is done; the next group or the end.
    void markGroupsChanged() { Q_EMIT groupsChanged(); }
    void moveOnInStage(const ProgressiveGroupPtr &group);
    void handleGroupCompletion();
    void autoPlayIfStageSupports(qint64 delayMs = stageEntryAutoPlayMs);

Q_SIGNALS:
    void emptyReasonChanged();
    // The group list, or a word of a group, changed.
    void groupsChanged();
    // The learner has gone on to another word or stage; the page redraws.
    void wordMoved();
    // The current word's question of an option stage is to be put up.
    void questionWanted(LearningStage stage);
    // The matching game of the group, which is current and in that stage.
    void matchingWanted(const ProgressiveGroupPtr &group);
    // Questions, picks and games of the session are to be forgotten.
    void answersCleared();

private:
    void formSession(const QList<LearningWordData> &words);
    void setEmptyReason(std::optional<LearningEmptyReason> reason);
    QCoro::Task<> navigateToWord(bool forward);
    void finishSession();
    QCoro::Task<> restart(QString failureText);
    void saveLearningRecord();
    void updateCurrentStage();
    void syncCurrentWordIndex();
    // The current word anew: its question in the question stages, else its autoplay.
    void presentCurrentWord(qint64 autoPlayDelayMs);
    // The slash's change of the group the word was asked in.
    void removeSlashedWord(const ProgressiveGroupPtr &group, const QString &id);

    const bool m_isReviewMode;
    const QString m_vocabularyBookId;
    const int m_dailyGoal;
    const int m_wordsPerGroup;
    HttpUtils *m_http;
    std::shared_ptr<SpeechPort> m_speech;
    LearningSlash::Confirmation m_confirmSlash;
    ProgressiveLearningDataService *m_data;
    ProgressiveLearningAudioService *m_audio;

    std::optional<LearningEmptyReason> m_emptyReason;
    ProgressiveGroupList m_groups;
    bool m_isNavigating = false;
};
