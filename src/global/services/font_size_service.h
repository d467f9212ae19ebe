#pragma once

#include "framework/controller.h"

// The user's text scale.
class FontSizeService : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    using Controller::Controller;
};
