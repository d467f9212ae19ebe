#pragma once

#include "base/base_controller.h"

// The text check page's controller. Nothing beyond its lifecycle yet.
class TextCheckController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")

public:
    using BaseController::BaseController;
};
