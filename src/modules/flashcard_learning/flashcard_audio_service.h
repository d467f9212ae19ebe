#pragma once

#include "framework/controller.h"

// Speech of the flashcard mode. Nothing beyond its lifecycle yet.
class FlashcardAudioService : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")

public:
    using Controller::Controller;
};
