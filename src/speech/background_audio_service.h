#pragma once

#include "framework/controller.h"
#include "framework/property.h"
#include "framework/registry.h"

// The background playlist of word pairs. Until the playlist is built it
// never plays; `isPlaying` is what the lifecycle service reads when the
// window leaves the front.
class BackgroundAudioService : public Controller, public AppWide<BackgroundAudioService>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")
    QY_READONLY_PROPERTY(bool, isPlaying, setPlaying, false)

public:
    using Controller::Controller;
};
