#pragma once

#include "framework/controller.h"
#include "framework/registry.h"

// The background playlist of word pairs.
class BackgroundAudioService : public Controller, public AppWide<BackgroundAudioService>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    using Controller::Controller;
};
