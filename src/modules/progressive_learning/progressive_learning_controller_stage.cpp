// Stage entry, autoplay and the preview's ratings.
#include "domain/learning/learning_speech.h"
#include "modules/progressive_learning/progressive_learning_audio_service.h"
#include "modules/progressive_learning/progressive_learning_stage_service.h"
#include "progressive_learning_controller.h"

// The group owns the position and the controller only publishes a copy, so this must follow each
// move within a stage.
void ProgressiveLearningController::syncCurrentWordIndex()
{
    if (const ProgressiveGroupPtr group = currentGroup())
        setCurrentWordIndex(group->currentStageIndex);
}

// Run after a group or its stage changes: passes over stages with nothing to do, publishes the
// result and prepares the stage. The skipping loop ends only when shouldSkipStage returns false,
// so it must do so for the last stage at the latest.
void ProgressiveLearningController::updateCurrentStage()
{
    ProgressiveGroupPtr group = currentGroup();
    if (!group)
        return;
    // Stages passed over are never published, so no view shows them even for a moment.
    while (ProgressiveLearningStageService::shouldSkipStage(group->currentStage, *group))
        group->moveToNextStage();
    setCurrentStage(group->currentStage);
    setCurrentWordIndex(group->currentStageIndex);
    // The preparations run once the current step is over.
    const auto queued = [this](std::function<void()> step) {
        // The controller can be closed before the next turn, hence the check inside. The step is
        // moved into the timer's closure because the local lambda is gone by then.
        Timers::nextTurn(this, [this, step = std::move(step)] {
            if (!isClosed())
                guarded("ProgressiveLearningController._updateCurrentStage", step);
        });
    };
    switch (group->currentStage) {
    case LearningStage::listening:
        queued([this] { prepareQuestion(OptionQuestion::listening); });
        break;
    case LearningStage::multipleChoice:
        // Its question speaks the word.
        queued([this] { prepareQuestion(OptionQuestion::multipleChoice); });
        // Returns instead of breaking, or the autoplay below would be scheduled on top of the one
        // prepareQuestion starts.
        return;
    case LearningStage::sentenceFill:
        queued([this] { prepareQuestion(OptionQuestion::sentenceFill); });
        break;
    case LearningStage::matching:
        // A turn passes before this runs, so a group or stage left meanwhile gets no game.
        queued([this, group] {
            if (isCurrent(group) && group->currentStage == LearningStage::matching)
                m_matchingHelper->prepareGame(*group);
        });
        break;
    case LearningStage::completed:
        // May come back into updateCurrentStage for the next group, which arranges its own
        // autoplay; falling through would schedule a second one.
        handleGroupCompletion();
        return;
    default:
        break;
    }
    autoPlayIfStageSupports();
}

void ProgressiveLearningController::autoPlayIfStageSupports(qint64 delayMs)
{
    if (!currentGroup() || !m_speech->autoPlay() || !ProgressiveLearningStageService::autoPlays(currentStage()))
        return;
    later(delayMs, "ProgressiveLearningController._autoPlayIfStageSupports", [this] {
        // The learner may have reached a stage that speaks in its own way meanwhile.
        if (!ProgressiveLearningStageService::autoPlays(currentStage()))
            return;
        // The word is looked up when the delay ends, so the one now on screen is spoken and not
        // the one from the time of the call.
        if (const ProgressiveWordPtr word = currentWord())
            m_audio->autoPlayCurrentWord(word);
    });
}

// Presents a word within the stage already entered, so questions are made at once and not queued.
// The delay serves only stages without an option question.
void ProgressiveLearningController::presentCurrentWord(qint64 autoPlayDelayMs)
{
    switch (currentStage()) {
    case LearningStage::listening:
        prepareQuestion(OptionQuestion::listening);
        break;
    case LearningStage::multipleChoice:
        prepareQuestion(OptionQuestion::multipleChoice);
        break;
    case LearningStage::sentenceFill:
        prepareQuestion(OptionQuestion::sentenceFill);
        break;
    default:
        autoPlayIfStageSupports(autoPlayDelayMs);
        break;
    }
}

// The group must not be null. The position moves first and the stage is tested after, so passing
// the last word leads into the next stage, while any other move presents the next word.
void ProgressiveLearningController::moveOnInStage(const ProgressiveGroupPtr &group)
{
    group->moveToNextWord();
    syncCurrentWordIndex();
    if (group->isCurrentStageCompleted()) {
        group->moveToNextStage();
        updateCurrentStage();
    } else {
        presentCurrentWord(nextWordAutoPlayMs);
    }
    update();
}

// Stores the rating on a copy of the entry and moves on. If the entry was already replaced,
// nothing is published and the position stays, so one word cannot be rated twice from the same
// entry.
void ProgressiveLearningController::handleWordDetailChoice(UserChoice choice)
{
    guarded("ProgressiveLearningController.handleWordDetailChoice", [&] {
        const ProgressiveGroupPtr group = currentGroup();
        const ProgressiveWordPtr word = currentWord();
        if (!group || !word)
            return;
        m_audio->stopAudio();
        if (!group->replaceWord(word, word->copyWith([choice](ProgressiveLearningWord &w) { w.userChoice = choice; })))
            return;
        Q_EMIT groupsChanged();
        moveOnInStage(group);
    });
}
