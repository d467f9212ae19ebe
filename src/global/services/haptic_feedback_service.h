#pragma once

#include "framework/controller.h"
#include "framework/property.h"

// Haptic taps; the desktop has none, so only the switch matters.
class HapticFeedbackService : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")
    QY_PROPERTY(bool, enabled, setEnabled, true)

public:
    using Controller::Controller;
};
