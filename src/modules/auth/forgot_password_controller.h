#pragma once

#include "framework/controller.h"

// The password reset page's controller. Nothing beyond its lifecycle yet.
class ForgotPasswordController : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")

public:
    using Controller::Controller;
};
