#pragma once

#include "framework/controller.h"

// Device information for the request headers.
class DeviceInfoService : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    using Controller::Controller;
};
