/*
 * Walks one group of words through its learning stages and reads the user settings that shape a
 * session. A word's recorded answers decide which stages show it, and the answers of the whole
 * group decide which stage follows. The list of a stage after the first is built on first use and
 * kept until the stage changes, with currentStageIndex as the cursor into it. Answers are written
 * to `words` only, so the kept list can hold older entries than `words` does.
 */
#include "progressive_learning_models.h"

#include "base/session/user_manager.h"
#include "base/sp_service.h"
#include "domain/settings/study_settings_controller.h"

// A null generator falls back to the global one, so m_random is never null. The group does not own
// it, and it must outlive the group.
ProgressiveLearningGroup::ProgressiveLearningGroup(ProgressiveWordList words, QRandomGenerator *random)
    : words(std::move(words)), m_random(random ? random : QRandomGenerator::global())
{ }

bool ProgressiveLearningGroup::takesWord(LearningStage stage, const ProgressiveLearningWord &word)
{
    // A test for false is for the value false: an unanswered word is not reviewed.
    switch (stage) {
    case LearningStage::wordDetail:
    case LearningStage::sentenceFill:
    case LearningStage::matching:
        return true;
    case LearningStage::listening:
    case LearningStage::spelling:
        // An unrated word counts as not known: an empty optional differs from any value, so it is
        // taken here and in multiple choice too.
        return word.userChoice != UserChoice::know;
    case LearningStage::multipleChoice:
        return word.userChoice != UserChoice::know && word.userChoice != UserChoice::vague;
    case LearningStage::reviewWrong:
        return word.multipleChoiceCorrect == false;
    case LearningStage::reviewSpellingWrong:
        return word.spellingCorrect == false;
    case LearningStage::completed:
        return false;
    }
    return false;
}

const ProgressiveWordList &ProgressiveLearningGroup::getWordsForCurrentStage()
{
    // The first stage hands out `words` itself, so a replaced entry shows there at once.
    if (currentStage == LearningStage::wordDetail)
        return words;
    // The optional tells "not built yet" from "built and empty", so a stage that takes no word is
    // not filtered again on each call.
    if (!stageWordsCache) {
        ProgressiveWordList list;
        for (const ProgressiveWordPtr &word : std::as_const(words)) {
            if (takesWord(currentStage, *word))
                list.append(word);
        }
        shuffleWith(list, m_random);
        // Kept for the whole stage, so an answer given meanwhile neither reshuffles the list nor
        // drops a word from under the cursor. The returned reference holds until moveToNextStage()
        // resets it.
        stageWordsCache = std::move(list);
    }
    return *stageWordsCache;
}

ProgressiveWordPtr ProgressiveLearningGroup::currentWord()
{
    const ProgressiveWordList &list = getWordsForCurrentStage();
    if (currentStageIndex < 0 || currentStageIndex >= list.size())
        return nullptr;
    return list.at(currentStageIndex);
}

bool ProgressiveLearningGroup::isCurrentStageCompleted()
{
    // With three words the stage is done at index 3; an empty list is done at once, since 0 >= 0.
    return currentStageIndex >= getWordsForCurrentStage().size();
}

void ProgressiveLearningGroup::moveToPreviousWord()
{
    if (currentStageIndex > 0)
        --currentStageIndex;
}

// Looks only at the recorded answers and may name a stage that takes no word; passing over such
// stages is left to the caller.
LearningStage ProgressiveLearningGroup::nextStage(LearningStage from, const ProgressiveWordList &words)
{
    const auto any = [&](auto test) {
        return std::any_of(words.cbegin(), words.cend(), [&](const ProgressiveWordPtr &w) { return test(*w); });
    };
    // Spelling follows if at least one word is not rated know. With five known words, or no words
    // at all, the group goes straight to sentenceFill.
    const auto afterReview = [&] {
        return any([](const ProgressiveLearningWord &w) { return w.userChoice != UserChoice::know; })
            ? LearningStage::spelling
            : LearningStage::sentenceFill;
    };
    switch (from) {
    case LearningStage::wordDetail:
        return LearningStage::listening;
    case LearningStage::listening:
        return LearningStage::multipleChoice;
    case LearningStage::multipleChoice:
        if (any([](const ProgressiveLearningWord &w) { return w.multipleChoiceCorrect == false; }))
            return LearningStage::reviewWrong;
        return afterReview();
    case LearningStage::reviewWrong:
        return afterReview();
    case LearningStage::spelling:
        return any([](const ProgressiveLearningWord &w) { return w.spellingCorrect == false; })
            ? LearningStage::reviewSpellingWrong
            : LearningStage::sentenceFill;
    case LearningStage::reviewSpellingWrong:
        return LearningStage::sentenceFill;
    case LearningStage::sentenceFill:
        return LearningStage::matching;
    // The end leads to itself, so a further call leaves a finished group finished.
    case LearningStage::matching:
    case LearningStage::completed:
        return LearningStage::completed;
    }
    return LearningStage::completed;
}

void ProgressiveLearningGroup::moveToNextStage()
{
    currentStage = nextStage(currentStage, words);
    // The list and the index belong to the stage just left: an old index of 4 would lie past the
    // end of a new list of two words.
    stageWordsCache.reset();
    currentStageIndex = 0;
}

bool ProgressiveLearningGroup::replaceWord(const ProgressiveWordPtr &old, ProgressiveWordPtr now)
{
    for (ProgressiveWordPtr &entry : words) {
        // Compares pointers, so an entry that was already replaced is not found and the result is
        // false. After the first stage, a second change of a word must therefore start from the
        // entry in `words`, which findById() gives.
        if (entry == old) {
            entry = std::move(now);
            return true;
        }
    }
    return false;
}

ProgressiveWordPtr ProgressiveLearningGroup::findById(const QString &id) const
{
    for (const ProgressiveWordPtr &entry : words) {
        if (entry->wordData.id == id)
            return entry;
    }
    return nullptr;
}

namespace ProgressiveSettings {

int wordsPerGroupFrom(qint64 stored)
{
    // Compared before narrowing, so 4294967306 gives 5 instead of being cut down to 10. A stored
    // 15 stays 15, while 0 or 12 gives 5.
    return stored == 5 || stored == 10 || stored == 15 || stored == 20 ? int(stored) : defaultWordsPerGroup;
}

int wordsPerGroup()
{
    return wordsPerGroupFrom(UserManager::readForCurrent(StudySettingsStore::progressiveWordsPerGroup));
}

bool spellingSkipped()
{
    return UserManager::readForCurrent(StudySettingsStore::progressiveSpellingSkipped);
}

bool spellingKeyboardEnabled()
{
    return UserManager::readForCurrent(StudySettingsStore::progressiveSpellingKeyboard);
}

} // namespace ProgressiveSettings
