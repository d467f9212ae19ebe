#pragma once

#include "framework/controller.h"
#include "framework/registry.h"

// Creates the speech engines.
class TtsEngineFactory : public Controller, public AppWide<TtsEngineFactory>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    using Controller::Controller;
};
