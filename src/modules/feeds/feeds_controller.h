#pragma once

#include "base/base_controller.h"

// The feeds tab's controller, kept for the life of the process. Nothing beyond its lifecycle yet.
class FeedsController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")

public:
    using BaseController::BaseController;
};
