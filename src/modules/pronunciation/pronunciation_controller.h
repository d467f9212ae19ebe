#pragma once

#include "base/base_controller.h"

// The controller of the pronunciation pages. Nothing beyond its lifecycle yet.
class PronunciationController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")

public:
    using BaseController::BaseController;
};
