#pragma once

#include "base/base_controller.h"

// The About page's controller. Nothing beyond its lifecycle yet.
class AboutController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")

public:
    using BaseController::BaseController;
};
