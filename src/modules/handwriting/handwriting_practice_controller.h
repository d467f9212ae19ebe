#pragma once

#include "base/base_controller.h"

// The freehand practice board's controller. Nothing beyond its lifecycle yet.
class HandwritingPracticeController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")

public:
    using BaseController::BaseController;
};
