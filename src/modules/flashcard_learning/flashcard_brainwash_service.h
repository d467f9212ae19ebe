#pragma once

#include "framework/controller.h"

// The hands-free repeat loop of the flashcard mode. Nothing beyond its lifecycle yet.
class FlashcardBrainwashService : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")

public:
    using Controller::Controller;
};
