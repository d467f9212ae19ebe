#pragma once

#include "framework/controller.h"

// Light and dark themes and the colour schemes.
class ThemeService : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")

public:
    using Controller::Controller;
};
