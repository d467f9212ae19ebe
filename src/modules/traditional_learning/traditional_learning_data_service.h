/*
 * Holds one batch of words with the answers given to them, and hands them out by position. The
 * session loads a batch, turns it into questions, and later clears it or resets it for another
 * round. A failed load returns only false; the session then reads the read-only flags to tell the
 * learner why. The session uses one index for its questions and for these words, so both lists
 * must keep the same order and length.
 */
#pragma once

#include "domain/learning/distractor_generator_service.h"
#include "domain/learning/learning_models.h"
#include "domain/learning/learning_options_builder_service.h"
#include "domain/learning/learning_view_records.h"
#include "framework/newest_wins.h"
#include "framework/property.h"

#include <QCoroTask>
#include <QObject>

#include <memory>
#include <optional>

class SpeechPort;

class HttpUtils;
class LearningRecordSaveService;

// The four-choice mode's data: the batch, its questions, the recorded
// answers and their one save.
class TraditionalLearningDataService : public QObject
{
    Q_OBJECT
    QY_READONLY_PROPERTY(bool, isReviewMode, setIsReviewMode, false)
    QY_READONLY_PROPERTY(bool, isPracticeReview, setIsPracticeReview, false)
    QY_READONLY_PROPERTY(bool, isSaveLocked, setIsSaveLocked, false)
    QY_READONLY_PROPERTY(bool, isDailyGoalCompleted, setIsDailyGoalCompleted, false)
    QY_READONLY_PROPERTY(bool, hasNoReviewContent, setHasNoReviewContent, false)
    QY_READONLY_PROPERTY(bool, hasNoLearningContent, setHasNoLearningContent, false)

public:
    static constexpr int batchPreloadWords = 12;
    static constexpr int preloadAtOnce = 5;

    // Every argument has a default, so explicit is what stops a bare HttpUtils pointer from
    // turning into a service by itself.
    explicit TraditionalLearningDataService(
        HttpUtils *http = nullptr, std::shared_ptr<SpeechPort> speech = {}, QObject *parent = nullptr);
    ~TraditionalLearningDataService() override;

    // This is a reference to the live list, so later changes show through it. Copy the list if it
    // must outlast a wait.
    const QList<LearningWordData> &learningWords() const { return m_learningWords; }
    void setLearningWords(QList<LearningWordData> words);
    // The session calls this right after dropping the matching question; otherwise its index would
    // name different words in the two lists.
    void removeWord(const QString &wordId);
    const QStringList &answeredWordIds() const { return m_answeredWordIds; }
    const QList<bool> &correctList() const { return m_correctList; }

    // The book id is taken by value because a coroutine keeps its own copy of such a parameter,
    // which stays valid while it is suspended.
    QCoro::Task<bool> loadLearningWords(std::optional<QString> bookId, int learningGoal);
    QList<LearningQuestion> convertWordsToQuestions();
    // The session passes its index unchecked and relies on an empty result when no word stands
    // there.
    std::optional<LearningWordData> getCurrentWordData(int index) const;
    QString getCurrentWordId(int index) const;
    void recordAnswerResult(const QString &wordId, bool isCorrect);
    QCoro::Task<> saveLearningRecords(std::optional<QString> bookId);
    void clearAllData();
    void resetForPracticeReview();
    LearningStatistics getLearningStatistics(int total) const;

    std::optional<QString> getPronunciationFromAPI(const QString &word) const;
    std::optional<QString> getPartOfSpeechFromAPI(const QString &word) const;
    std::optional<QString> getExampleSentenceFromAPI(const QString &word) const;
    std::optional<QString> getExampleTranslationFromAPI(const QString &word) const;
    QString getExplanationFromAPI(const QString &word) const;

    static bool isSpellingStageEnabled();
    static bool isTraditionalQuestionAutoplayMuted();
    static bool isSimultaneousAudioEnabled();

Q_SIGNALS:
    void learningWordsChanged();
    void answersChanged();

private:
    const LearningWordData *wordByText(const QString &word) const;
    void preloadEarly() const;
    void preloadBatch() const;
    LearningRecordSaveService *saver();

    QList<LearningWordData> m_learningWords;
    QStringList m_answeredWordIds;
    QList<bool> m_correctList;
    std::optional<QString> m_bookId;
    DistractorGeneratorService m_distractorGenerator;
    LearningOptionsBuilderService m_optionsBuilder;
    // A bare pointer keeps nothing alive, whereas the shared pointer below holds the speech port
    // for as long as this object does.
    HttpUtils *m_http;
    std::shared_ptr<SpeechPort> m_speech;
    LearningRecordSaveService *m_ownSaver = nullptr;
    // Grows when the recorded answers are emptied.
    NewestWins m_sessionGeneration;
};
