#pragma once

#include "domain/learning/learning_models.h"
#include "domain/learning/learning_words_response.h"

#include <QList>
#include <QRandomGenerator>
#include <QStringList>
#include <memory>
#include <optional>

// One word's state in a progressive session. Entries are immutable and
// shared: a change is a copy that replaces the old entry in its group, and
// a stage list that still holds the old one finds it in `words` by identity.
struct ProgressiveLearningWord
{
    LearningWordData wordData;
    std::optional<UserChoice> userChoice;
    std::optional<bool> listeningCorrect;
    std::optional<bool> multipleChoiceCorrect;
    std::optional<bool> spellingCorrect;
    std::optional<bool> sentenceFillCorrect;
    std::optional<bool> matchingCorrect;

    // A new word with no answers.
    static std::shared_ptr<const ProgressiveLearningWord> fresh(LearningWordData data)
    {
        auto word = std::make_shared<ProgressiveLearningWord>();
        word->wordData = std::move(data);
        return word;
    }
    // A copy with `change` applied to it.
    template<typename Change> std::shared_ptr<const ProgressiveLearningWord> copyWith(Change change) const
    {
        auto copy = std::make_shared<ProgressiveLearningWord>(*this);
        change(*copy);
        return copy;
    }
};
using ProgressiveWordPtr = std::shared_ptr<const ProgressiveLearningWord>;
using ProgressiveWordList = QList<ProgressiveWordPtr>;

// One group of a session, walking through the stages on its own.
class ProgressiveLearningGroup
{
public:
    explicit ProgressiveLearningGroup(
        ProgressiveWordList words = {}, QRandomGenerator *random = QRandomGenerator::global());

    ProgressiveWordList words;
    LearningStage currentStage = LearningStage::wordDetail;
    int currentStageIndex = 0;
    // The current stage's list as computed, old entries kept; none until asked.
    std::optional<ProgressiveWordList> stageWordsCache;

    // The words of the current stage; shuffled once per stage (but stage 0,
    // which is `words` itself, in batch order).
    const ProgressiveWordList &getWordsForCurrentStage();
    // None at or past the end of the stage list.
    ProgressiveWordPtr currentWord();
    bool isCurrentStageCompleted();
    void moveToNextWord() { ++currentStageIndex; }
    void moveToPreviousWord();
    void moveToNextStage();

    // Puts `now` where the entry `old` (by identity) stands; false when it is not there.
    bool replaceWord(const ProgressiveWordPtr &old, ProgressiveWordPtr now);
    // The first entry of `words` with that id, or none.
    ProgressiveWordPtr findById(const QString &id) const;

    static LearningStage nextStage(LearningStage from, const ProgressiveWordList &words);
    static bool takesWord(LearningStage stage, const ProgressiveLearningWord &word);

private:
    QRandomGenerator *m_random;
};
// Groups are shared: a delayed step that holds one outlives the session's list.
using ProgressiveGroupPtr = std::shared_ptr<ProgressiveLearningGroup>;
using ProgressiveGroupList = QList<ProgressiveGroupPtr>;

// The three option questions.
struct ProgressiveListeningQuestion
{
    ProgressiveWordPtr word;
    QStringList options; // Ruzezon spellings
    int correctIndex = 0;
};

struct MultipleChoiceQuestion
{
    ProgressiveWordPtr word;
    QStringList options; // Chinese meanings
    int correctIndex = 0;
};

struct SentenceFillQuestion
{
    ProgressiveWordPtr word;
    QStringList options; // Ruzezon word forms
    int correctIndex = 0;
    // The sentence's word hidden behind the gap; empty shows the sentence whole.
    QString blankWord;
};

// The per-user settings that shape a session, read under the user id.
namespace ProgressiveSettings {
inline constexpr int defaultWordsPerGroup = 5;
// 5, 10, 15 or 20; anything else gives 5.
int wordsPerGroupFrom(qint64 stored);
int wordsPerGroup();
bool spellingSkipped();
bool spellingKeyboardEnabled();
} // namespace ProgressiveSettings

// Shuffles `list` in place, every order equally likely.
template<typename T> void shuffleWith(QList<T> &list, QRandomGenerator *random)
{
    for (qsizetype i = list.size() - 1; i > 0; --i)
        list.swapItemsAt(i, qsizetype(random->bounded(quint64(i + 1))));
}
