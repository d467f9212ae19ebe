#pragma once

#include "framework/controller.h"

// Pronunciation rules and syllable recordings. Nothing beyond its lifecycle yet.
class PronunciationService : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")

public:
    using Controller::Controller;
};
