#pragma once

#include "base/base_controller.h"

// The stress marking page's controller. Nothing beyond its lifecycle yet.
class StressController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")

public:
    using BaseController::BaseController;
};
