#pragma once

#include "framework/controller.h"
#include "framework/registry.h"

// Plays clips, byte streams and remote recordings.
class TtsAudioPlayer : public Controller, public AppWide<TtsAudioPlayer>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    using Controller::Controller;
};
