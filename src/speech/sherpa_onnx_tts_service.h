#pragma once

#include "framework/controller.h"

// The offline neural speech engine.
class SherpaOnnxTtsService : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    using Controller::Controller;
};
