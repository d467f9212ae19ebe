#pragma once

#include "base/base_controller.h"

// The listening training's word-book selection. Nothing beyond its lifecycle yet.
class ListeningTrainingController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controllers come from the registry")

public:
    using BaseController::BaseController;
};
