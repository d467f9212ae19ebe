#pragma once

#include "base/base_controller.h"

// The developer page's controller. Nothing beyond its lifecycle yet.
class DevController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")

public:
    using BaseController::BaseController;
};
