#pragma once

#include "framework/controller.h"
#include "framework/property.h"

// The signed-in state that controllers follow.
class AuthService : public Controller
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("App-wide service")
    QY_READONLY_PROPERTY(bool, isLoggedIn, setIsLoggedIn, false)

public:
    using Controller::Controller;
};
