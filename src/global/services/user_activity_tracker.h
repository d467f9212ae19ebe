#pragma once

#include "framework/controller.h"

// Records when the user was last active.
class UserActivityTracker : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    using Controller::Controller;
};
