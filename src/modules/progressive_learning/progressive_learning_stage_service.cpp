/*
 * Answers three yes-or-no questions about a learning stage from the stage itself, the group's
 * words and the spelling setting, keeping no state between calls.
 */
#include "progressive_learning_stage_service.h"

bool ProgressiveLearningStageService::shouldSkipStage(LearningStage stage, ProgressiveLearningGroup &group)
{
    switch (stage) {
    case LearningStage::wordDetail:
    case LearningStage::completed:
        return false;
    case LearningStage::spelling:
        if (ProgressiveSettings::spellingSkipped())
            return true;
        break;
    default:
        break;
    }
    // The query doesn't see `stage`: it goes by the group's own current stage, so the group has to
    // stand on `stage` already when this is asked.
    return group.getWordsForCurrentStage().isEmpty();
}

bool ProgressiveLearningStageService::asksOptionQuestion(LearningStage stage)
{
    return stage == LearningStage::listening || stage == LearningStage::multipleChoice
        || stage == LearningStage::sentenceFill;
}

bool ProgressiveLearningStageService::autoPlays(LearningStage stage)
{
    switch (stage) {
    case LearningStage::wordDetail:
    case LearningStage::multipleChoice:
    case LearningStage::reviewWrong:
    case LearningStage::spelling:
    case LearningStage::reviewSpellingWrong:
        return true;
    default:
        return false;
    }
}
