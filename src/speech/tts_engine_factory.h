#pragma once

#include "framework/controller.h"

// Creates the speech engines.
class TtsEngineFactory : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    using Controller::Controller;
};
