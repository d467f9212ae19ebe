#pragma once

#include "framework/controller.h"

// Dictation sessions over a word book. Nothing beyond its lifecycle yet.
class ListeningTrainingService : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")

public:
    using Controller::Controller;
};
