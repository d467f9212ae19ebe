#pragma once

#include "base/base_controller.h"

// The article reader's controller. Nothing beyond its lifecycle yet.
class ReadingDetailController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")

public:
    using BaseController::BaseController;
};
