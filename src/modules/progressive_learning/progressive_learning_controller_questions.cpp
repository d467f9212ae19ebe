// The option questions and every answer.
#include "logging/log_utils.h"
#include "modules/progressive_learning/progressive_learning_audio_service.h"
#include "modules/progressive_learning/progressive_learning_question_service.h"
#include "progressive_learning_controller.h"

namespace {
const QString progressiveQuestionsTag = QStringLiteral("ProgressiveLearningController");
}

// Tells whether the group still stands where an answer was given: same stage and same entry
// object. The entry is compared by pointer, so a skip, a move or a restart during the pause makes
// the spot stale and the delayed step does nothing.
bool ProgressiveLearningController::AnswerSpot::holds() const
{
    return group && group->currentStage == stage && group->currentWord() == stageWord;
}

// Emits on each call, even when the question is equal to the last one or both are empty. The two
// setters below do the same.
void ProgressiveLearningController::setListeningQuestion(std::optional<ListeningQuestion> question)
{
    m_listeningQuestion = std::move(question);
    Q_EMIT currentListeningQuestionChanged();
}

void ProgressiveLearningController::setMultipleChoiceQuestion(std::optional<MultipleChoiceQuestion> question)
{
    m_multipleChoiceQuestion = std::move(question);
    Q_EMIT currentMultipleChoiceQuestionChanged();
}

void ProgressiveLearningController::setSentenceFillQuestion(std::optional<SentenceFillQuestion> question)
{
    m_sentenceFillQuestion = std::move(question);
    Q_EMIT currentSentenceFillQuestionChanged();
}

// A question that cannot be made for the word leaves the previous one up.
void ProgressiveLearningController::prepareQuestion(OptionQuestion kind)
{
    const ProgressiveWordPtr word = currentWord();
    if (!word)
        return;
    switch (kind) {
    case OptionQuestion::listening:
        if (std::optional<ListeningQuestion> question = m_questions->prepareListeningQuestion(word)) {
            setListeningQuestion(std::move(question));
            // The pick belonged to the previous question; left in place, it would mark an option
            // of the new one.
            setSelectedListeningIndex(-1);
            // Heard whatever the autoplay setting: hearing is the exercise.
            m_questions->autoPlayListeningQuestion(word->wordData.word);
        }
        break;
    case OptionQuestion::multipleChoice:
        // Wrong meanings come from every group.
        if (std::optional<MultipleChoiceQuestion> question
            = m_questions->prepareMultipleChoiceQuestion(word, m_groups)) {
            setMultipleChoiceQuestion(std::move(question));
            setSelectedMultipleChoiceIndex(-1);
            // Unlike the listening question, this one follows the autoplay setting, and the stage
            // is checked again when the delay ends.
            autoPlayIfStageSupports(questionAutoPlayMs);
        }
        break;
    case OptionQuestion::sentenceFill:
        // Starts no audio itself: on entering the stage, updateCurrentStage decides about autoplay
        // after queuing this.
        if (std::optional<SentenceFillQuestion> question = m_questions->prepareSentenceFillQuestion(word)) {
            setSentenceFillQuestion(std::move(question));
            setSelectedSentenceFillIndex(-1);
        }
        break;
    }
}

void ProgressiveLearningController::handleListeningAnswer(int index)
{
    handleOptionAnswer(OptionQuestion::listening, index);
}

void ProgressiveLearningController::handleMultipleChoiceAnswer(int index)
{
    handleOptionAnswer(OptionQuestion::multipleChoice, index);
}

void ProgressiveLearningController::handleSentenceFillAnswer(int index)
{
    handleOptionAnswer(OptionQuestion::sentenceFill, index);
}

// Shared path of the three option exercises: note the pick, judge it, swap the word's entry for
// one with the result, and move on after a pause that lets the learner see the outcome. An early
// return at any step means no move is scheduled.
void ProgressiveLearningController::handleOptionAnswer(OptionQuestion kind, int index)
{
    guarded("ProgressiveLearningController.handleOptionAnswer", [&] {
        int correctIndex = 0;
        switch (kind) {
        case OptionQuestion::listening:
            // Set before the question is looked at, so the pick is published even if there is
            // nothing to judge it against.
            setSelectedListeningIndex(index);
            if (!m_listeningQuestion)
                return;
            correctIndex = m_listeningQuestion->correctIndex;
            break;
        case OptionQuestion::multipleChoice:
            setSelectedMultipleChoiceIndex(index);
            if (!m_multipleChoiceQuestion)
                return;
            correctIndex = m_multipleChoiceQuestion->correctIndex;
            break;
        case OptionQuestion::sentenceFill:
            setSelectedSentenceFillIndex(index);
            if (!m_sentenceFillQuestion)
                return;
            correctIndex = m_sentenceFillQuestion->correctIndex;
            break;
        }
        // The index must count the options in the question's own order: with correctIndex 2, a
        // pick of 2 is right and 0 is wrong.
        const bool right = index == correctIndex;
        m_audio->stopAudio();
        const ProgressiveGroupPtr group = currentGroup();
        if (!group)
            return;
        const ProgressiveWordPtr stageWord = group->currentWord();
        // The stage position can stand past the end of the stage's words; the answer is then
        // logged and dropped.
        if (!stageWord) {
            LogUtils::printLog(progressiveQuestionsTag, QStringLiteral("当前位置超出阶段单词列表"));
            return;
        }
        // An entry replaced already (an answered word come back to) is not answered twice.
        const ProgressiveWordPtr answered = stageWord->copyWith([kind, right](ProgressiveLearningWord &w) {
            // Only the result of the exercise just answered is written, and on the copy, so
            // holders of the old entry do not see it change.
            switch (kind) {
            case OptionQuestion::listening:
                w.listeningCorrect = right;
                break;
            case OptionQuestion::multipleChoice:
                w.multipleChoiceCorrect = right;
                break;
            case OptionQuestion::sentenceFill:
                w.sentenceFillCorrect = right;
                break;
            }
        });
        if (!group->replaceWord(stageWord, answered))
            return;
        Q_EMIT groupsChanged();
        // With 5 words, position 3 preloads entry 4, while position 4 gives 5 and preloads
        // nothing, since at() must stay inside the list.
        const qsizetype next = group->currentStageIndex + 1;
        if (next < group->words.size())
            m_audio->preloadNextWordAudio(group->words.at(next));
        // Keeps stageWord, the entry from before the replacement, because that is the one compared
        // with the group's current word when the pause ends.
        const AnswerSpot spot {group, group->currentStage, stageWord};
        // If the learner skips or changes stage during the pause, the check fails and the word is
        // not advanced a second time.
        later(answerPauseMs, "ProgressiveLearningController.handleOptionAnswer", [this, spot] {
            if (spot.holds() && isCurrent(spot.group))
                moveOnInStage(spot.group);
        });
    });
}

// A result already on show blocks a second submission of the same word. The helper judges the
// answer and calls back when it is time to move on.
void ProgressiveLearningController::submitSpellingAnswer()
{
    guarded("ProgressiveLearningController.submitSpellingAnswer", [&] {
        const ProgressiveGroupPtr group = currentGroup();
        const ProgressiveWordPtr word = currentWord();
        if (!group || !word || m_spellingHelper->showResult())
            return;
        const AnswerSpot spot {group, group->currentStage, word};
        // The callback is run by the helper and not through later, so it has to make the destroyed
        // and closed checks itself.
        QPointer self = this;
        m_spellingHelper->submitAnswer(*group, word,
            [self, spot] {
                if (self && !self->isClosed() && spot.holds() && self->isCurrent(spot.group))
                    self->guarded("ProgressiveLearningController._moveToNextSpellingWord",
                        [&] { self->moveToNextSpellingWord(); });
            },
            {});
        Q_EMIT groupsChanged();
    });
}

// Used by both the timed callback and the skip. The helper moves first, so the next word is not
// presented while the helper still stands on the old one.
void ProgressiveLearningController::moveToNextSpellingWord()
{
    m_spellingHelper->moveToNext();
    if (const ProgressiveGroupPtr group = currentGroup())
        moveOnInStage(group);
}

// Takes the same way on as an answered word. A callback still pending from a submission then finds
// its spot stale, so the word is not passed twice.
void ProgressiveLearningController::skipSpellingWord()
{
    guarded("ProgressiveLearningController.skipSpellingWord", [this] {
        m_spellingHelper->skip();
        moveToNextSpellingWord();
    });
}

void ProgressiveLearningController::retrySpelling()
{
    m_spellingHelper->retry();
}

// The helper returns true when the selections are ready to be scored; until then a selection only
// changes the helper's state.
void ProgressiveLearningController::handleMatchingSelection(int index, bool isRuzezon)
{
    guarded("ProgressiveLearningController.handleMatchingSelection", [&] {
        if (m_matchingHelper->handleSelection(index, isRuzezon))
            later(matchingScorePauseMs, "ProgressiveLearningController._checkMatchingResults",
                [this] { checkMatchingResults(); });
    });
}

void ProgressiveLearningController::checkMatchingResults()
{
    // Everything is asked for again here, since the group or its stage may have changed during the
    // scoring pause.
    const ProgressiveGroupPtr group = currentGroup();
    if (!group || !m_matchingHelper->gameData() || group->currentStage != LearningStage::matching)
        return;
    // Scoring is given the group itself, so groupsChanged follows for the views to read the
    // results.
    const int right = m_matchingHelper->checkResults(*group);
    LogUtils::printLog(progressiveQuestionsTag,
        QStringLiteral("对对碰结果: %1/%2").arg(right).arg(m_matchingHelper->gameData()->pairs.size()));
    Q_EMIT groupsChanged();
    // Holds the group by shared pointer, which keeps it alive through the pause and gives
    // isCurrent the exact object to compare.
    later(groupEndPauseMs, "ProgressiveLearningController._handleGroupCompletion", [this, group] {
        // A group already closed by a skip meanwhile is not closed twice.
        if (isCurrent(group))
            handleGroupCompletion();
    });
}
