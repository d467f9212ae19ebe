#pragma once

#include "framework/controller.h"

// Plays clips, byte streams and remote recordings.
class TtsAudioPlayer : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    using Controller::Controller;
};
