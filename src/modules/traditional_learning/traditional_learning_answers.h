#pragma once

#include "domain/learning/learning_models.h"
#include "framework/newest_wins.h"

#include <QCoroTask>
#include <QObject>

#include <memory>
#include <optional>

class SpeechPort;
class TraditionalLearningDataService;
class TraditionalLearningSentenceService;

// The answers of a four-choice session: the pick and the judging of the
// question shown, the sentence exercise that may follow, the recorded
// answers and their save. The session says when the learner leaves a
// question; the page's face passes the question shown.
class TraditionalLearningAnswers : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 stateResetMs = 100;

    TraditionalLearningAnswers(TraditionalLearningDataService *data, std::shared_ptr<SpeechPort> speech,
        std::optional<QString> bookId, QObject *parent = nullptr);

    std::optional<int> selectedIndex() const { return m_selectedIndex; }
    std::optional<int> correctIndex() const { return m_correctIndex; }
    bool isAnswered() const { return m_isAnswered; }
    bool showSentenceReconstruction() const;
    std::optional<SentenceReconstructionData> currentSentenceData() const;

    // No other pick once the question is judged.
    void selectAnswer(int index);
    // Judges the pick against `question` and records it; with the spelling
    // stage on, `word`'s example sentence opens the sentence exercise.
    void checkAnswer(const std::optional<LearningQuestion> &question, const std::optional<LearningWordData> &word);
    // Fills absent indexes so the result view always has both: no pick is
    // -1, and the answer is `question`'s (0 without one).
    void ensureAnswerState(const std::optional<LearningQuestion> &question);
    void onSentenceReconstructionCompleted(const SentenceReconstructionResult &result);
    void skipSentenceReconstruction();
    void playSentenceAudio();

    // The learner leaves the question: its answer state goes now, or after
    // stateResetMs while the next question comes in.
    void reset();
    void resetLater();

    // The recorded answers to the server, once; practice runs send nothing.
    QCoro::Task<> saveLearningRecords();
    // The save as the page closes, which finishes without it.
    void saveOnLeaving();
    void dispose();

Q_SIGNALS:
    void changed();

private:
    void setSelectedIndex(std::optional<int> index);
    void setCorrectIndex(std::optional<int> index);
    void setIsAnswered(bool answered);
    void clear();

    TraditionalLearningDataService *m_data;
    TraditionalLearningSentenceService *m_sentence;
    std::optional<QString> m_bookId;
    std::optional<int> m_selectedIndex;
    std::optional<int> m_correctIndex;
    bool m_isAnswered = false;
    // The question judged last: the exercise's late steps fill its answer.
    std::optional<LearningQuestion> m_judged;
    // Grows as the learner leaves a question; a late step of an earlier one does nothing.
    NewestWins m_generation;
};
