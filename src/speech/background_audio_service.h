#pragma once

#include "framework/controller.h"

// The background playlist of word pairs.
class BackgroundAudioService : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    using Controller::Controller;
};
