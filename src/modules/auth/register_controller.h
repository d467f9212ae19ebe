#pragma once

#include "framework/controller.h"

// The registration page's controller. Nothing beyond its lifecycle yet.
class RegisterController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")

public:
    using Controller::Controller;
};
