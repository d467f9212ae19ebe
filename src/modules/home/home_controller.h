#pragma once

#include "base/base_controller.h"

// The home shell's controller, created anew each time "/home" opens. Nothing beyond its lifecycle yet.
class HomeController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")

public:
    using BaseController::BaseController;
};
