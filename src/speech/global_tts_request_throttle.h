#pragma once

#include "framework/controller.h"
#include "framework/registry.h"

// Throttles speech requests across the program.
class GlobalTtsRequestThrottle : public Controller, public AppWide<GlobalTtsRequestThrottle>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    using Controller::Controller;
};
