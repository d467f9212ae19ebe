#pragma once

#include "framework/controller.h"

// Holiday greetings.
class HolidayEggService : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    using Controller::Controller;
};
