#pragma once

#include "framework/controller.h"

// Downloads clips a screen will need.
class TtsPreloadManager : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    using Controller::Controller;
};
