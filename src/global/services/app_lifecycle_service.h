#pragma once

#include "framework/controller.h"
#include "framework/property.h"

// Follows the application's lifecycle state ("resumed", "inactive", ...).
class AppLifecycleService : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")
    QY_READONLY_PROPERTY(QString, state, setState, QStringLiteral("resumed"))
    QY_READONLY_PROPERTY(bool, audioPlaying, setAudioPlaying, false)

public:
    using Controller::Controller;
};
