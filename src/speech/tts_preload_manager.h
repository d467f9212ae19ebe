#pragma once

#include "framework/controller.h"
#include "framework/registry.h"

// Downloads clips a screen will need.
class TtsPreloadManager : public Controller, public AppWide<TtsPreloadManager>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    using Controller::Controller;
};
