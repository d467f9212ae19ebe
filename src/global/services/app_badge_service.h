#pragma once

#include "framework/controller.h"

// The application icon badge.
class AppBadgeService : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    using Controller::Controller;
};
