#pragma once

#include "framework/controller.h"

// The update check.
class UpdateService : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    using Controller::Controller;
};
