#pragma once

#include "framework/controller.h"

// Statistics of a flashcard session. Nothing beyond its lifecycle yet.
class FlashcardLearningStatsService : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")

public:
    using Controller::Controller;
};
