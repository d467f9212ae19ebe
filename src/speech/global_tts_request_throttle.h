#pragma once

#include "framework/controller.h"

// Throttles speech requests across the program.
class GlobalTtsRequestThrottle : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    using Controller::Controller;
};
