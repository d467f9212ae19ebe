#pragma once

#include "framework/controller.h"
#include "framework/registry.h"

// The offline neural speech engine.
class SherpaOnnxTtsService : public Controller, public AppWide<SherpaOnnxTtsService>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    using Controller::Controller;
};
