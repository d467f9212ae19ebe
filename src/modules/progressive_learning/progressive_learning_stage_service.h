#pragma once

#include "modules/progressive_learning/progressive_learning_models.h"

// Which stages a group passes over.
class ProgressiveLearningStageService
{
public:
    // The preview and the end never; spelling whenever the learner turned it
    // off; every other stage when it has no words (which fixes its order).
    static bool shouldSkipStage(LearningStage stage, ProgressiveLearningGroup &group);
    // The stages that speak the current word by themselves when autoplay is on.
    static bool autoPlays(LearningStage stage);
    // The stages whose word is asked as a question with options.
    static bool asksOptionQuestion(LearningStage stage);
};
